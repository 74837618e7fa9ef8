#include "terminal_emulator.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "shell_command.h"
#include "test_files.h"
#include "window_capture.h"

namespace e2e {

namespace {

using test_support::run_command;

std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char ch : text) out += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  return out + "'";
}

std::string with_placeholders(std::string text, const std::string& title, int columns, int rows,
                              const std::string& directory) {
  auto put = [&](const std::string& name, const std::string& value) {
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at)) {
      text.replace(at, name.size(), value);
      at += value.size();
    }
  };
  put("{title}", title);
  put("{columns}", std::to_string(columns));
  put("{rows}", std::to_string(rows));
  put("{directory}", directory);
  return text;
}

bool installed(const std::string& program) {
  return !run_command("command -v " + quoted(program) + " 2>/dev/null").empty();
}

// The script the emulator runs: Ctrl-C and Ctrl-\ end the program, not the
// script, which goes on to ask the terminal about its modes afterwards.
std::string script(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::pair<std::string, std::string>>& environment) {
  std::string text = "trap : INT QUIT\n";
  for (const auto& [name, value] : environment)
    text += "export " + name + "=" + quoted(value) + "\n";
  text += quoted(TERMINAL_MODES_REPORT) + " before.txt\n";
  text += "sh -c 'echo $$ > program.pid; exec \"$@\"' sh " + quoted(program);
  for (const std::string& argument : arguments) text += " " + quoted(argument);
  text += "\necho $? > status.part && mv status.part status\n";
  text += quoted(TERMINAL_MODES_REPORT) + " after.txt\n";
  text += "echo > ended\nexec sleep 600\n";
  return text;
}

std::string unique_title() {
  static std::atomic<int> count{0};
  return "qz-e2e-" + std::to_string(getpid()) + "-" + std::to_string(count++);
}

}  // namespace

const Emulator& xterm() {
  static const Emulator kXterm{
      "xterm",
      "xterm",
      "xterm",
      {"-T", "{title}", "-bg", "white", "-fg", "black", "-geometry", "{columns}x{rows}+0+0", "-e"},
      {}};
  return kXterm;
}

const Emulator& xterm_vt340() {
  static const Emulator kXtermVt340{"xterm -ti vt340",
                                    "xterm",
                                    "xterm",
                                    {"-ti", "vt340", "-T", "{title}", "-bg", "white", "-fg",
                                     "black", "-geometry", "{columns}x{rows}+0+0", "-e"},
                                    {}};
  return kXtermVt340;
}

const Emulator& kitty() {
  static const Emulator kKitty{
      "kitty",
      "kitty",
      "kitty",
      {"--config", "NONE", "--title", "{title}", "-o", "background=#ffffff", "-o",
       "foreground=#000000", "-o", "initial_window_width={columns}c", "-o",
       "initial_window_height={rows}c", "-o", "remember_window_size=no"},
      {{"LIBGL_ALWAYS_SOFTWARE", "1"}}};
  return kKitty;
}

// Konsole in a configuration of its own: no menu, tool or tab bars, no
// scroll bar, black on white. Qt draws it on the X display, never offscreen.
const Emulator& konsole() {
  static const Emulator kKonsole{
      "Konsole",
      "konsole",
      "konsole",
      {"--separate", "--hide-menubar", "--hide-tabbar", "-p", "LocalTabTitleFormat={title}", "-p",
       "ColorScheme=BlackOnWhite", "-p", "ScrollBarPosition=2", "-p", "TerminalColumns={columns}",
       "-p", "TerminalRows={rows}", "-e"},
      {{"QT_QPA_PLATFORM", "xcb"},
       {"XDG_CONFIG_HOME", "{directory}/konsole-config"},
       {"XDG_DATA_HOME", "{directory}/konsole-data"},
       {"XDG_CACHE_HOME", "{directory}/konsole-cache"}},
      // The main window's saved state with both tool bars hidden.
      {{"konsole-config/konsolerc",
        "[KonsoleWindow]\nShowMenuBarByDefault=false\n\n[MainWindow]\nMenuBar=Disabled\n"
        "ToolBarsMovable=Disabled\nState=AAAA/wAAAAD9AAAAAQAAAAAAAAAAAAAAAPwCAAAAAvsAAAAiAFEAdQBpAGM"
        "AawBDAG8AbQBtAGEAbgBkAHMARABvAGMAawAAAAAA/////wAAATcA////+wAAABwAUwBTAEgATQBhAG4AYQBnAGUA"
        "cgBEAG8AYwBrAAAAAAD/////AAAA5gD///8AAAOIAAAB+gAAAAQAAAAEAAAACAAAAAj8AAAAAQAAAAIAAAACAAAAF"
        "gBtAGEAaQBuAFQAbwBvAGwAQgBhAHIAAAAAAP////8AAAAAAAAAAAAAABwAcwBlAHMAcwBpAG8AbgBUAG8AbwBsAG"
        "IAYQByAAAAAKD/////AAAAAAAAAAA=\n"}}};
  return kKonsole;
}

const Emulator& mlterm() {
  static const Emulator kMlterm{"mlterm",
                                "mlterm",
                                "mlterm",
                                {"--title", "{title}", "--bg", "white", "--fg", "black",
                                 "--geometry", "{columns}x{rows}+0+0", "-e"},
                                {}};
  return kMlterm;
}

const Emulator& st() {
  // st has no colour options: its background stays black.
  static const Emulator kSt{
      "st", "st", "stterm", {"-t", "{title}", "-g", "{columns}x{rows}+0+0", "-e"}, {}};
  return kSt;
}

bool eventually_within(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

EmulatorRun::EmulatorRun(const Emulator& emulator, const std::string& display,
                         const std::string& directory, const std::string& program,
                         const std::vector<std::string>& arguments,
                         const std::vector<std::pair<std::string, std::string>>& environment,
                         int columns, int rows)
    : display_(display), directory_(directory), title_(unique_title()) {
  if (!installed(emulator.program)) {
    installed_ = false;
    unavailable_ =
        std::string(emulator.name) + " is not installed (Debian package " + emulator.package + ")";
    return;
  }
  test_support::write_file(file("run.sh"), script(program, arguments, environment));
  for (const auto& [path, text] : emulator.files) {
    std::filesystem::create_directories(std::filesystem::path(file(path)).parent_path());
    test_support::write_file(file(path), text);
  }
  std::vector<std::string> argv{emulator.program};
  for (const std::string& argument : emulator.arguments) {
    argv.push_back(with_placeholders(argument, title_, columns, rows, directory_));
  }
  std::vector<std::pair<std::string, std::string>> emulator_environment;
  for (const auto& [name, value] : emulator.environment) {
    emulator_environment.emplace_back(name,
                                      with_placeholders(value, title_, columns, rows, directory_));
  }
  argv.push_back("/bin/sh");
  argv.push_back(file("run.sh"));
  emulator_ = fork();
  if (emulator_ == 0) {
    setsid();  // a group of its own, stopped as one
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (chdir(directory_.c_str()) != 0) _exit(126);
    int null_fd = open("/dev/null", O_RDWR);
    dup2(null_fd, STDIN_FILENO);
    dup2(null_fd, STDOUT_FILENO);
    dup2(null_fd, STDERR_FILENO);
    setenv("DISPLAY", display_.c_str(), 1);
    setenv("LANG", "C.UTF-8", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    for (const auto& [name, value] : emulator_environment) setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> pointers;
    for (std::string& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    execvp(pointers[0], pointers.data());
    _exit(127);
  }
  bool found = eventually_within([&] {
    window_ = run_command(on_display() + "xdotool search --name " + quoted("^" + title_ + "( |$)") +
                          " 2>/dev/null | head -n 1");
    if (!window_.empty()) window_.erase(window_.find_last_not_of('\n') + 1);
    return !window_.empty() || waitpid(emulator_, nullptr, WNOHANG) == emulator_;
  });
  if (!found || window_.empty()) {
    unavailable_ = std::string(emulator.name) + " did not open a window on " + display_;
  }
}

EmulatorRun::~EmulatorRun() {
  if (emulator_ <= 0) return;
  kill(-emulator_, SIGTERM);
  if (!eventually_within([&] { return waitpid(emulator_, nullptr, WNOHANG) != 0; },
                         std::chrono::seconds(10))) {
    kill(-emulator_, SIGKILL);
    waitpid(emulator_, nullptr, 0);
  }
}

std::string EmulatorRun::file(const std::string& name) const {
  return (std::filesystem::path(directory_) / name).string();
}

std::string EmulatorRun::on_display() const { return "DISPLAY=" + display_ + " "; }

bool EmulatorRun::wait_for_program() {
  return eventually_within([&] {
    return std::filesystem::exists(file("before.txt")) &&
           std::filesystem::exists(file("program.pid"));
  });
}

void EmulatorRun::keys(const std::string& names) {
  // No window manager gives the focus: the test does, before every key.
  run_command(on_display() + "xdotool windowfocus " + window_ + " key --delay 40 " + names);
}

void EmulatorRun::drag(const std::vector<std::pair<int, int>>& points) {
  std::string commands = on_display() + "xdotool windowfocus " + window_;
  for (size_t i = 0; i < points.size(); ++i) {
    commands += " mousemove --window " + window_ + " " + std::to_string(points[i].first) + " " +
                std::to_string(points[i].second) + " sleep 0.05";
    if (i == 0) commands += " mousedown 1";
  }
  run_command(commands + " mouseup 1");
}

void EmulatorRun::type(const std::string& text) {
  run_command(on_display() + "xdotool windowfocus " + window_ + " type --delay 40 " + quoted(text));
}

void EmulatorRun::signal_program(int signal_number) {
  std::string pid = test_support::read_file(file("program.pid")).value_or("");
  if (!pid.empty()) kill(std::stoi(pid), signal_number);
}

pid_t EmulatorRun::program_pid() const {
  std::string pid = test_support::read_file(file("program.pid")).value_or("");
  return pid.empty() ? 0 : std::stoi(pid);
}

void EmulatorRun::resize(int width, int height) {
  run_command(on_display() + "xdotool windowsize " + window_ + " " + std::to_string(width) + " " +
              std::to_string(height));
}

bool EmulatorRun::wait_for_end() {
  return eventually_within([&] { return std::filesystem::exists(file("ended")); });
}

std::optional<int> EmulatorRun::status() const {
  std::string text = test_support::read_file(file("status")).value_or("");
  if (text.empty()) return std::nullopt;
  return std::stoi(text);
}

std::string EmulatorRun::modes_before() const {
  return test_support::read_file(file("before.txt")).value_or("");
}

std::string EmulatorRun::modes_after() const {
  return test_support::read_file(file("after.txt")).value_or("");
}

std::optional<platform::RgbImage> EmulatorRun::capture() const {
  return test_support::capture_window(display_, std::stoul(window_));
}

double share_of(const platform::RgbImage& image, const std::function<bool(platform::Rgb)>& counts) {
  if (image.width <= 0 || image.height <= 0) return 0;
  long counted = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) counted += counts(image.at(x, y)) ? 1 : 0;
  }
  return static_cast<double>(counted) / (static_cast<double>(image.width) * image.height);
}

bool setup_dialog_shown(const EmulatorRun& run) {
  std::optional<platform::RgbImage> shown = run.capture();
  if (!shown) return false;
  // A few hundred pixels of blue text, in a window of any size.
  constexpr long kLabelPixels = 200;
  return share_of(*shown, [](platform::Rgb rgb) {
           return rgb.blue > 150 && rgb.red < 100 && rgb.green < 150;
         }) * shown->width * shown->height >= kLabelPixels;
}

}  // namespace e2e

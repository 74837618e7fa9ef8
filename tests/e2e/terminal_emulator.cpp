#include "terminal_emulator.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "e2e_support.h"
#include "shell_command.h"
#include "window_capture.h"

namespace e2e {

void PrintTo(const EmulatorSpec& spec, std::ostream* out) { *out << spec.name; }

namespace {

std::vector<std::string> x_geometry(const std::string& option, int columns, int rows) {
  return {option, std::to_string(columns) + "x" + std::to_string(rows) + "+0+0"};
}

}  // namespace

EmulatorSpec xterm_vt340() {
  return {"XtermVt340",
          {"xterm", "-ti", "vt340"},
          120,
          45,
          [](int columns, int rows) { return x_geometry("-geometry", columns, rows); },
          true,
          {},
          PictureKind::sixel};
}

EmulatorSpec kitty_terminal() {
  // No GL on Xvfb but the software one.
  return {"Kitty",
          {"kitty", "--config", "NONE", "-o", "remember_window_size=no", "-o", "font_size=10"},
          110,
          36,
          [](int columns, int rows) {
            return std::vector<std::string>{
                "-o", "initial_window_width=" + std::to_string(columns) + "c", "-o",
                "initial_window_height=" + std::to_string(rows) + "c"};
          },
          false,
          {{"LIBGL_ALWAYS_SOFTWARE", "1"}},
          PictureKind::kitty};
}

EmulatorSpec stock_xterm() {
  return {"StockXterm",
          {"xterm"},
          210,
          82,
          [](int columns, int rows) { return x_geometry("-geometry", columns, rows); },
          true,
          {{"COLORTERM", "truecolor"}},
          PictureKind::half_blocks};
}

EmulatorSpec mlterm_terminal() {
  return {"Mlterm",
          {"mlterm"},
          120,
          45,
          [](int columns, int rows) { return x_geometry("-g", columns, rows); },
          true,
          {},
          PictureKind::sixel};
}

TerminalEmulator::TerminalEmulator(const test_support::XvfbDisplay& display,
                                   const EmulatorSpec& spec, const std::string& directory,
                                   const std::string& launcher, std::vector<std::string> program)
    : display_(display), info_file_(directory + "/.emulator-info") {
  std::vector<std::string> arguments = spec.command;
  for (std::string& option : spec.size_options(spec.columns, spec.rows))
    arguments.push_back(std::move(option));
  if (spec.program_after_dash_e) arguments.push_back("-e");
  arguments.push_back(launcher);
  arguments.push_back(info_file_);
  for (std::string& part : program) arguments.push_back(std::move(part));
  emulator_ = fork();
  if (emulator_ != 0) return;
  setpgid(0, 0);  // the test ends the emulator and everything it started
  if (chdir(directory.c_str()) != 0) _exit(127);
  setenv("DISPLAY", display.name().c_str(), 1);
  setenv("QZ_GRAPHICS", "terminal", 1);
  unsetenv("COLORTERM");
  for (const auto& [name, value] : spec.environment) setenv(name.c_str(), value.c_str(), 1);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

TerminalEmulator::~TerminalEmulator() {
  if (emulator_ > 0) {
    kill(-emulator_, SIGTERM);
    waitpid(emulator_, nullptr, 0);
  }
}

std::string TerminalEmulator::on_display() const { return "DISPLAY=" + display_.name() + " "; }

bool TerminalEmulator::started() {
  if (emulator_ < 0) return false;
  bool launched = eventually([&] {
    std::ifstream info(info_file_);
    return static_cast<bool>(info >> program_ >> size_.columns >> size_.rows >> size_.pixel_width >>
                             size_.pixel_height);
  });
  if (!launched) return false;
  std::string window;
  bool shown = eventually([&] {
    window = test_support::run_command(on_display() + "xdotool search --onlyvisible --pid " +
                                       std::to_string(emulator_) + " 2>/dev/null | head -n 1");
    return !window.empty();
  });
  if (!shown) return false;
  window_ = std::stoul(window);
  return true;
}

void TerminalEmulator::type(const std::string& keys) const {
  // Focused and typed through the X server's test extension: xterm ignores
  // keys sent to a window directly.
  test_support::run_command(on_display() + "xdotool windowfocus --sync " + std::to_string(window_) +
                            " key --delay 20 " + keys + " 2>/dev/null");
}

void TerminalEmulator::resize_to(int width, int height) {
  platform::TerminalSize before = size();
  test_support::run_command(on_display() + "xdotool windowsize " + std::to_string(window_) + " " +
                            std::to_string(width) + " " + std::to_string(height));
  eventually([&] { return size() != before; });
}

platform::TerminalSize TerminalEmulator::size() const {
  // The terminal the program writes to, as the program sees it now.
  int terminal = open(("/proc/" + std::to_string(program_) + "/fd/1").c_str(), O_RDONLY | O_NOCTTY);
  if (terminal < 0) return size_;
  platform::TerminalSize now = platform::terminal_size_of(terminal);
  close(terminal);
  return now;
}

std::optional<platform::RgbImage> TerminalEmulator::picture() const {
  return test_support::capture_window(display_.name(), window_);
}

long TerminalEmulator::bytes_written() const {
  std::ifstream io("/proc/" + std::to_string(program_) + "/io");
  std::string name;
  long value = 0;
  while (io >> name >> value) {
    if (name == "wchar:") return value;
  }
  return -1;
}

bool TerminalEmulator::wait_for_exit() {
  bool ended = eventually([&] { return waitpid(emulator_, nullptr, WNOHANG) == emulator_; });
  if (ended) emulator_ = -1;
  return ended;
}

}  // namespace e2e

#include "terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utmp.h>
#include <vterm.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// libvterm's mark for the right half of a double-width character, which has
// no text of its own.
constexpr uint32_t kWideContinuation = 0xFFFFFFFF;

// clang-format off
struct KeySequence {
  Key key;
  const char* bytes;
};
constexpr KeySequence kKeySequences[] = {
  {Key::f1, "\033OP"},     {Key::f2, "\033OQ"},     {Key::f3, "\033OR"},    {Key::f4, "\033OS"},
  {Key::f5, "\033[15~"},   {Key::f6, "\033[17~"},   {Key::f7, "\033[18~"},  {Key::f8, "\033[19~"},
  {Key::f9, "\033[20~"},   {Key::f10, "\033[21~"},
  {Key::up, "\033[A"},     {Key::down, "\033[B"},   {Key::left, "\033[D"},  {Key::right, "\033[C"},
  {Key::home, "\033[H"},   {Key::end, "\033[F"},    {Key::page_up, "\033[5~"},
  {Key::page_down, "\033[6~"},
  {Key::escape, "\033"},   {Key::enter, "\r"},
};
// clang-format on

std::string utf8(char32_t ch) {
  std::string out;
  if (ch < 0x80) {
    out += static_cast<char>(ch);
  } else if (ch < 0x800) {
    out += static_cast<char>(0xC0 | (ch >> 6));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else if (ch < 0x10000) {
    out += static_cast<char>(0xE0 | (ch >> 12));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (ch >> 18));
    out += static_cast<char>(0x80 | ((ch >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (ch & 0x3F));
  }
  return out;
}

int on_property(VTermProp property, VTermValue* value, void* user) {
  auto& properties = *static_cast<TerminalProperties*>(user);
  if (property == VTERM_PROP_CURSORVISIBLE) properties.cursor_visible = value->boolean;
  if (property == VTERM_PROP_ALTSCREEN) properties.alternate_screen = value->boolean;
  return 1;
}

// By name, as newer libvterm releases add callbacks to the end.
const VTermScreenCallbacks kScreenCallbacks = [] {
  VTermScreenCallbacks callbacks{};
  callbacks.settermprop = on_property;
  return callbacks;
}();

TerminalColor terminal_color(const VTermScreen* screen, VTermColor color) {
  TerminalColor result;
  result.is_default = VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color);
  if (VTERM_COLOR_IS_INDEXED(&color) && !result.is_default) result.index = color.indexed.idx;
  vterm_screen_convert_color_to_rgb(screen, &color);
  result.rgb = {color.rgb.red, color.rgb.green, color.rgb.blue};
  return result;
}

std::vector<std::string> environment_with(
    const std::vector<std::pair<std::string, std::string>>& extra) {
  std::vector<std::pair<std::string, std::string>> settings = {{"TERM", "xterm"}};
  settings.insert(settings.end(), extra.begin(), extra.end());
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) entries.emplace_back(*entry);
  for (const auto& [name, value] : settings) {
    std::erase_if(entries, [&](const std::string& entry) { return entry.starts_with(name + "="); });
    entries.push_back(name + "=" + value);
  }
  return entries;
}

std::vector<char*> pointers_to(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& text : strings) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

bool same_terminal_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::equal(a.c_cc, a.c_cc + NCCS, b.c_cc);
}

TerminalSession::TerminalSession(SessionOptions options)
    : columns_(options.columns), rows_(options.rows) {
  vterm_ = vterm_new(rows_, columns_);
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, &properties_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
  try {
    start(options);
  } catch (...) {
    if (master_ >= 0) close(master_);
    if (slave_ >= 0) close(slave_);
    vterm_free(vterm_);
    throw;
  }
}

void TerminalSession::start(const SessionOptions& options) {
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(columns_);
  if (openpty(&master_, &slave_, nullptr, nullptr, &size) != 0) {
    throw std::runtime_error(std::string("cannot open a pseudo-terminal: ") + std::strerror(errno));
  }
  tcgetattr(slave_, &modes_at_start_);
  fcntl(master_, F_SETFD, FD_CLOEXEC);
  fcntl(slave_, F_SETFD, FD_CLOEXEC);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

  std::string program = options.program;
  if (program.find('/') != std::string::npos) program = std::filesystem::absolute(program);
  std::vector<std::string> argument_strings = {program};
  argument_strings.insert(argument_strings.end(), options.arguments.begin(),
                          options.arguments.end());
  std::vector<std::string> environment_strings = environment_with(options.environment);
  std::vector<char*> arguments = pointers_to(argument_strings);
  std::vector<char*> environment = pointers_to(environment_strings);

  // The child reports a failed exec through this pipe; a successful exec
  // closes it unwritten.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  }
  child_ = fork();
  if (child_ < 0) {
    int error = errno;
    close(report[0]);
    close(report[1]);
    throw std::runtime_error(std::string("cannot fork: ") + std::strerror(error));
  }
  if (child_ == 0) {
    close(report[0]);
    int error = 0;
    if (login_tty(slave_) != 0) {
      error = errno;
    } else if (!options.working_directory.empty() &&
               chdir(options.working_directory.c_str()) != 0) {
      error = errno;
    } else {
      execvpe(arguments[0], arguments.data(), environment.data());
      error = errno;
    }
    [[maybe_unused]] ssize_t written = write(report[1], &error, sizeof error);
    _exit(127);
  }
  close(report[1]);
  int error = 0;
  ssize_t got;
  do {
    got = read(report[0], &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  if (got > 0) {
    waitpid(child_, nullptr, 0);
    child_ = -1;
    throw std::runtime_error("cannot start " + options.program + ": " + std::strerror(error));
  }
}

TerminalSession::~TerminalSession() {
  if (child_ > 0 && running()) {
    kill(-child_, SIGKILL);  // the child leads its own session and process group
    kill(child_, SIGKILL);
    int status;
    waitpid(child_, &status, 0);
  }
  close(master_);
  close(slave_);
  vterm_free(vterm_);
}

void TerminalSession::write_all(std::string_view bytes) {
  const auto deadline = Clock::now() + kPatience;
  while (!bytes.empty()) {
    ssize_t written = write(master_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
      continue;
    }
    if (written < 0 && errno != EAGAIN && errno != EINTR) {
      throw std::runtime_error(std::string("cannot write to the terminal: ") +
                               std::strerror(errno));
    }
    if (Clock::now() > deadline) throw std::runtime_error("the program does not read its input");
    // The program is not reading: keep reading its output so it can go on.
    pump(std::chrono::milliseconds(10));
  }
}

void TerminalSession::send(std::string_view bytes) { write_all(bytes); }

void TerminalSession::send_key(Key key) {
  for (const KeySequence& sequence : kKeySequences) {
    if (sequence.key == key) send(sequence.bytes);
  }
}

void TerminalSession::answer_terminal_queries() {
  char answer[256];
  while (size_t length = vterm_output_read(vterm_, answer, sizeof answer)) {
    [[maybe_unused]] ssize_t written = write(master_, answer, length);
  }
}

void TerminalSession::read_available() {
  char buffer[4096];
  for (;;) {
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return;
    output_.append(buffer, static_cast<size_t>(got));
    vterm_input_write(vterm_, buffer, static_cast<size_t>(got));
    answer_terminal_queries();
  }
}

void TerminalSession::reap() {
  if (!running() || child_ <= 0) return;
  int status;
  if (waitpid(child_, &status, WNOHANG) == child_) wait_status_ = status;
}

void TerminalSession::pump(std::chrono::milliseconds timeout) {
  pollfd watched{master_, POLLIN, 0};
  poll(&watched, 1, static_cast<int>(timeout.count()));
  read_available();
  bool was_running = running();
  reap();
  // Everything the program wrote before it ended is in the terminal by now.
  if (was_running && !running()) read_available();
}

bool TerminalSession::wait_until(const std::function<bool()>& condition,
                                 std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  for (;;) {
    pump(std::chrono::milliseconds(0));
    if (condition()) return true;
    if (!running()) return false;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    pump(std::min(left, std::chrono::milliseconds(20)));
  }
}

bool TerminalSession::wait_for_text(std::string_view text, std::chrono::milliseconds limit) {
  return wait_until([&] { return screen_text().find(text) != std::string::npos; }, limit);
}

bool TerminalSession::wait_for_quiet(std::chrono::milliseconds quiet,
                                     std::chrono::milliseconds limit) {
  const auto deadline = Clock::now() + limit;
  size_t seen = output_.size();
  auto quiet_since = Clock::now();
  while (Clock::now() < deadline) {
    pump(std::chrono::milliseconds(20));
    if (output_.size() != seen) {
      seen = output_.size();
      quiet_since = Clock::now();
    } else if (Clock::now() - quiet_since >= quiet || !running()) {
      return true;
    }
  }
  return false;
}

bool TerminalSession::wait_for_exit(std::chrono::milliseconds limit) {
  wait_until([] { return false; }, limit);
  return !running();
}

TerminalCell TerminalSession::cell(int column, int row) const {
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &cell);
  TerminalCell result;
  result.text.clear();
  if (cell.chars[0] == kWideContinuation) {
    result.ch = 0;
  } else if (cell.chars[0] == 0) {
    result.text.push_back(' ');  // never written
  } else {
    result.ch = cell.chars[0];
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i) {
      result.text += utf8(cell.chars[i]);
    }
  }
  result.foreground = terminal_color(screen_, cell.fg);
  result.background = terminal_color(screen_, cell.bg);
  result.bold = cell.attrs.bold;
  result.blink = cell.attrs.blink;
  result.reverse = cell.attrs.reverse;
  return result;
}

std::string TerminalSession::row_text(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) {
    text += cell(column, row).text;
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string TerminalSession::screen_text() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) {
    if (row > 1) text += '\n';
    text += row_text(row);
  }
  return text;
}

int TerminalSession::cursor_column() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.col + 1;
}

int TerminalSession::cursor_row() const {
  VTermPos position;
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return position.row + 1;
}

std::optional<int> TerminalSession::exit_code() const {
  if (!wait_status_ || !WIFEXITED(*wait_status_)) return std::nullopt;
  return WEXITSTATUS(*wait_status_);
}

void TerminalSession::signal_program(int signal_number) {
  if (running() && child_ > 0) kill(child_, signal_number);
}

std::optional<int> TerminalSession::exit_signal() const {
  if (!wait_status_ || !WIFSIGNALED(*wait_status_)) return std::nullopt;
  return WTERMSIG(*wait_status_);
}

termios TerminalSession::modes_now() const {
  termios modes{};
  tcgetattr(slave_, &modes);
  return modes;
}

void TerminalSession::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vterm_, rows, columns);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(columns);
  ioctl(master_, TIOCSWINSZ, &size);
}

}  // namespace e2e

// A program run in a pseudo-terminal for end-to-end tests: what it writes is
// interpreted by a terminal emulator (libvterm), so a test reads the screen a
// user would see and types keys as a terminal would send them.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace e2e {

// How long a test waits for a program at most. A safety net, so that a hung
// program fails its test instead of hanging the run; not a speed check.
constexpr std::chrono::milliseconds kPatience{10000};

struct SessionOptions {
  // A path (a relative one is taken from the test's own directory) or a name
  // looked up in PATH.
  std::string program;
  std::vector<std::string> arguments;
  std::string working_directory;  // empty: the test's own
  // Set on top of the test's environment, which has TERM=xterm (8 colours
  // in its terminfo: text in the 16 ANSI colours).
  std::vector<std::pair<std::string, std::string>> environment;
  int columns = 80;
  int rows = 25;
};

struct Rgb {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A colour as the terminal shows it.
struct TerminalColor {
  bool is_default = false;   // the terminal's own foreground or background
  std::optional<int> index;  // 0-255 when the program chose a palette colour
  Rgb rgb;                   // what it looks like, for every kind of colour
};

struct TerminalCell {
  std::string text;  // UTF-8; a blank cell is " "
  char32_t ch = U' ';
  TerminalColor foreground;
  TerminalColor background;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

// Keys sent as xterm sends them.
// clang-format off
enum class Key {
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10,
  up, down, left, right, home, end, page_up, page_down,
  escape, enter,
};
// clang-format on

// True when two terminal states have the same modes and control characters.
bool same_terminal_modes(const termios& a, const termios& b);

// What the program set with escape sequences that do not show on the screen.
struct TerminalProperties {
  bool cursor_visible = true;
  bool alternate_screen = false;
};

class TerminalSession {
 public:
  // Starts the program; throws std::runtime_error when it cannot be started.
  explicit TerminalSession(SessionOptions options);
  // A program still running is killed with its process group.
  ~TerminalSession();
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Types bytes (or keys) into the terminal.
  void send(std::string_view bytes);
  void send_key(Key key);

  // Reads the program's output until the condition holds, the program has
  // ended (and its last output is read), or the limit passes. Returns
  // whether the condition holds.
  bool wait_until(const std::function<bool()>& condition,
                  std::chrono::milliseconds limit = kPatience);
  // Waits for the text to appear anywhere on the screen.
  bool wait_for_text(std::string_view text, std::chrono::milliseconds limit = kPatience);
  // Reads output until none has come for `quiet` (whatever the program was
  // writing is in); false when it still writes after the limit.
  bool wait_for_quiet(std::chrono::milliseconds quiet = std::chrono::milliseconds(200),
                      std::chrono::milliseconds limit = kPatience);
  // Waits for the program to end; false when it is still running.
  bool wait_for_exit(std::chrono::milliseconds limit = kPatience);

  // The screen, rows and columns from 1 as on the DOS console. Row text is
  // UTF-8 without trailing blanks; the screen text is its rows joined by
  // "\n".
  std::string row_text(int row) const;
  std::string screen_text() const;
  TerminalCell cell(int column, int row) const;
  int cursor_column() const;
  int cursor_row() const;
  bool cursor_visible() const { return properties_.cursor_visible; }
  bool alternate_screen() const { return properties_.alternate_screen; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // Every byte the program wrote to the terminal so far.
  const std::string& output() const { return output_; }
  size_t output_size() const { return output_.size(); }

  bool running() const { return !wait_status_; }
  // The exit code of a program that ended by itself, the signal of one that
  // was killed; nothing otherwise.
  std::optional<int> exit_code() const;
  std::optional<int> exit_signal() const;

  // The terminal's modes as the program found them, and as they are now
  // (also after the program has ended).
  const termios& modes_at_start() const { return modes_at_start_; }
  termios modes_now() const;

  // Changes the terminal's size; the program is told by SIGWINCH.
  void resize(int columns, int rows);

  // Sends the signal to the program alone (as a shutdown or kill(1) does).
  void signal_program(int signal_number);

 private:
  void start(const SessionOptions& options);
  // Reads what the program wrote, waiting up to timeout for the first byte.
  void pump(std::chrono::milliseconds timeout);
  void read_available();
  void answer_terminal_queries();
  void reap();
  void write_all(std::string_view bytes);

  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int master_ = -1;
  int slave_ = -1;  // kept open so the modes can be read after the program ends
  pid_t child_ = -1;
  std::optional<int> wait_status_;
  std::string output_;
  termios modes_at_start_{};
  int columns_;
  int rows_;
  TerminalProperties properties_;
};

}  // namespace e2e

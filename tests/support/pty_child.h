// A program run on a pseudo-terminal, as a shell runs a job: in a process
// group of its own that is the terminal's foreground, so Ctrl-Z can stop it.
// The test plays the user at the terminal's master side.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>
#include <vector>

#include "vt_screen.h"

namespace platform_test {

// How long a wait lasts at most: a safety net for a hung program, long
// enough for a busy machine of two cores.
constexpr int kPatienceMs = 30000;

class PtyChild {
 public:
  // Runs program with args (argv[0] is the program) on a terminal of the
  // given size; extra_env entries are "NAME=value".
  PtyChild(const std::vector<std::string>& argv, int columns = 80, int rows = 25,
           const std::vector<std::string>& extra_env = {});
  ~PtyChild();
  PtyChild(const PtyChild&) = delete;
  PtyChild& operator=(const PtyChild&) = delete;

  pid_t pid() const { return pid_; }

  // Types bytes at the terminal.
  void type(const std::string& bytes);
  // Reads output until done() holds; false if it still does not after
  // timeout_ms. Waiting for a state, not for a time, keeps tests steady on a
  // loaded machine.
  bool wait_until(const std::function<bool()>& done, int timeout_ms = kPatienceMs);
  // Reads output for up to timeout_ms, until the screen shows text in a row.
  bool wait_for_row(int row, const std::string& text, int timeout_ms = kPatienceMs);
  // Reads output for the given time.
  void read_for(int ms);
  // Reads output until none has come for quiet_ms (a whole batch is in);
  // false if output still flows after timeout_ms.
  bool read_until_quiet(int quiet_ms, int timeout_ms = kPatienceMs);
  // Waits for the program to end, reading its output; returns its exit code,
  // 128 + the signal that ended it, or -1 on a timeout.
  int wait_exit(int timeout_ms = kPatienceMs);
  // Waits until the process is stopped ('T') or running again.
  bool wait_for_state(char state, int timeout_ms = kPatienceMs);
  char state() const;
  // User plus system CPU time of the program, in clock ticks.
  long cpu_ticks() const;

  // The terminal goes away (its window is closed).
  void hang_up();
  // The window size changes, as when the user resizes the terminal.
  void resize(int columns, int rows);

  // Everything written to the terminal so far, and the terminal that shows it.
  const std::string& output() const { return output_; }
  const VtScreen& screen() const { return screen_; }
  // The line settings of the terminal now.
  termios mode() const;
  // Bytes typed that nobody has read.
  int unread_input() const;

 private:
  bool read_some(int timeout_ms);

  int master_ = -1;
  int slave_ = -1;  // kept open, so the terminal outlives the program
  pid_t job_leader_ = -1;
  pid_t pid_ = -1;
  int exit_code_ = -2;
  std::string output_;
  VtScreen screen_;
};

// The line settings a terminal has before a program takes it over.
termios cooked_mode();
bool same_mode(const termios& a, const termios& b);

}  // namespace platform_test

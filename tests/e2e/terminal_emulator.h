// Real terminal emulators from Debian, run on a private X display with a
// light background: a script runs a program in one, between two reports of
// the terminal's modes, and the test plays the user with xdotool and looks
// at the window as the X server has it.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "pc/rgb_image.h"

namespace e2e {

// How long a real emulator may take for a step (software GL on a loaded
// machine is slow): a safety net, not a speed check.
constexpr std::chrono::seconds kEmulatorPatience{60};

struct Emulator {
  const char* name;     // for the test's messages
  const char* program;  // looked up in PATH
  const char* package;  // the Debian package that has it
  // The command line up to the command it runs: {title} is the window's
  // title (an emulator may add its name after a space), {columns} and
  // {rows} its size in cells.
  std::vector<std::string> arguments;
  // Its environment and the files it reads, by path in the test's folder;
  // {directory} in a value is that folder.
  std::vector<std::pair<std::string, std::string>> environment;
  std::vector<std::pair<std::string, std::string>> files = {};
};

// xterm as it comes, xterm as a VT340 (sixel pictures), kitty and Konsole
// (kitty pictures), mlterm (sixel) and st (half blocks).
const Emulator& xterm();
const Emulator& xterm_vt340();
const Emulator& kitty();
const Emulator& konsole();
const Emulator& mlterm();
const Emulator& st();

// Polls for a condition within the emulator's patience.
bool eventually_within(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = kEmulatorPatience);

// One emulator window running `program arguments` in `directory` through a
// script that records the terminal's modes into before.txt and after.txt,
// the program's pid into program.pid and its exit status into status.
class EmulatorRun {
 public:
  EmulatorRun(const Emulator& emulator, const std::string& display, const std::string& directory,
              const std::string& program, const std::vector<std::string>& arguments,
              const std::vector<std::pair<std::string, std::string>>& environment,
              int columns = 100, int rows = 40);
  ~EmulatorRun();
  EmulatorRun(const EmulatorRun&) = delete;
  EmulatorRun& operator=(const EmulatorRun&) = delete;

  // Why the emulator cannot be used here (not installed, no window came);
  // empty when it runs.
  const std::string& unavailable() const { return unavailable_; }
  // Whether the emulator is installed at all; a Debian release may lack one
  // (mlterm is not in Debian 13).
  bool emulator_installed() const { return installed_; }

  // Waits until the program runs (the modes before it are recorded).
  bool wait_for_program();
  // Keys as xdotool names them ("alt+s F1"), and text, into the window.
  void keys(const std::string& names);
  void type(const std::string& text);
  // Moves the pointer to each point of the window in turn (pixels from its
  // top-left corner) with the left button held from the first to the last.
  void drag(const std::vector<std::pair<int, int>>& points);
  // Sends the program a signal.
  void signal_program(int signal_number);
  // The program's process id once it runs; 0 before.
  pid_t program_pid() const;
  // Gives the window a new size in pixels, as dragging its corner would.
  void resize(int width, int height);
  // Waits until the script has recorded the modes after the program.
  bool wait_for_end();
  // The exit status the shell saw (128 + signal for a killed program).
  std::optional<int> status() const;
  // The terminal's answers about its modes before and after the program.
  std::string modes_before() const;
  std::string modes_after() const;

  std::optional<platform::RgbImage> capture() const;

 private:
  std::string file(const std::string& name) const;
  std::string on_display() const;

  std::string display_;
  std::string directory_;
  std::string title_;
  pid_t emulator_ = -1;
  std::string window_;
  std::string unavailable_;
  bool installed_ = true;
};

// The share of the picture's pixels that the test counts.
double share_of(const platform::RgbImage& image, const std::function<bool(platform::Rgb)>& counts);

// The window shows qzedit's Setup dialog: its blue labels are on view, in
// whatever blue the terminal's palette has. Keys typed before it is up
// could reach the terminal before the program reads them as keys.
bool setup_dialog_shown(const EmulatorRun& run);

}  // namespace e2e

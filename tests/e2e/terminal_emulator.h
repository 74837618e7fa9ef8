// A real terminal emulator from Debian on a private X display, running one
// of the programs: its window read from the X server, keys typed into it
// with xdotool, and what the program has written to it counted.
#pragma once

#include <sys/types.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "pc/rgb_image.h"
#include "tty/terminal_size.h"
#include "xvfb_display.h"

namespace e2e {

// How a picture of graphics reaches the terminal.
enum class PictureKind { sixel, kitty, half_blocks };

struct EmulatorSpec {
  std::string name;                  // for test names
  std::vector<std::string> command;  // up to the window's size
  int columns = 80, rows = 24;       // of the window
  // The options that give the emulator a window of so many cells.
  std::function<std::vector<std::string>(int columns, int rows)> size_options;
  bool program_after_dash_e = false;  // the program follows "-e"
  std::vector<std::pair<std::string, std::string>> environment;
  PictureKind pictures = PictureKind::half_blocks;
};

// Its name in test names and messages.
void PrintTo(const EmulatorSpec& spec, std::ostream* out);

// xterm as a VT340 (sixel), kitty (its own graphics), stock xterm (neither,
// so half blocks) and mlterm (sixel), each in a window large enough for the
// editors' pictures.
EmulatorSpec xterm_vt340();
EmulatorSpec kitty_terminal();
EmulatorSpec stock_xterm();
EmulatorSpec mlterm_terminal();

class TerminalEmulator {
 public:
  // Starts the emulator on the display, running the program in the
  // directory with QZ_GRAPHICS=terminal and the environment given.
  TerminalEmulator(const test_support::XvfbDisplay& display, const EmulatorSpec& spec,
                   const std::string& directory, const std::string& launcher,
                   std::vector<std::string> program);
  // An emulator still running is ended (its program with it).
  ~TerminalEmulator();
  TerminalEmulator(const TerminalEmulator&) = delete;
  TerminalEmulator& operator=(const TerminalEmulator&) = delete;

  // Waits for the program to start and the emulator's window to show;
  // false when either does not.
  bool started();
  // The terminal's size as the program sees it now.
  platform::TerminalSize size() const;
  // Types keys, named as xdotool names them ("Right", "F1", "Escape m").
  void type(const std::string& keys) const;
  // Gives the window a new size in pixels, as a user dragging its corner.
  void resize_to(int width, int height);
  // The window's picture now.
  std::optional<platform::RgbImage> picture() const;
  // The bytes the program has written so far.
  long bytes_written() const;
  // True once the emulator has ended (its program ended).
  bool wait_for_exit();

 private:
  std::string on_display() const;

  const test_support::XvfbDisplay& display_;
  std::string info_file_;
  pid_t emulator_ = -1;
  pid_t program_ = -1;
  unsigned long window_ = 0;
  platform::TerminalSize size_;  // at the start
};

}  // namespace e2e

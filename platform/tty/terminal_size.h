// The size of the terminal window.
#pragma once

namespace platform {

// The size of the terminal window in character cells; a terminal that
// reports none is taken to be the PC's 80 x 25.
struct TerminalSize {
  int columns = 80;
  int rows = 25;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// The window size the terminal on fd reports; 80 x 25 when it reports none.
TerminalSize terminal_size_of(int fd);

}  // namespace platform

// The size of the terminal window.
#pragma once

namespace platform {

// The size of the terminal window in character cells; a terminal that
// reports none is taken to be the PC's 80 x 25. The size of its text area in
// pixels is 0 x 0 where it tells none.
struct TerminalSize {
  int columns = 80;
  int rows = 25;
  int pixel_width = 0;
  int pixel_height = 0;
  friend bool operator==(const TerminalSize&, const TerminalSize&) = default;
};

// The size of one character cell in pixels; 0 x 0 when not known.
struct CellSize {
  int width = 0;
  int height = 0;
  bool known() const { return width > 0 && height > 0; }
  friend bool operator==(const CellSize&, const CellSize&) = default;
};

// The window size the terminal on fd reports; 80 x 25 when it reports none.
TerminalSize terminal_size_of(int fd);

// The cell size the size's pixels give; 0 x 0 without pixels.
CellSize cell_size_of(TerminalSize size);

// The size with the pixels of cells of the size the terminal told, where
// the size has no pixels of its own.
TerminalSize with_cell_size(TerminalSize size, CellSize told);

}  // namespace platform

#include "tty/terminal_size.h"

#include <sys/ioctl.h>

namespace platform {

TerminalSize terminal_size_of(int fd) {
  winsize size = {};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
    return TerminalSize{};
  return TerminalSize{size.ws_col, size.ws_row, size.ws_xpixel, size.ws_ypixel};
}

// The pixels may include the window's inner border, so the cell is rounded
// down.
CellSize cell_size_of(TerminalSize size) {
  if (size.pixel_width <= 0 || size.pixel_height <= 0 || size.columns <= 0 || size.rows <= 0)
    return {};
  return {size.pixel_width / size.columns, size.pixel_height / size.rows};
}

TerminalSize with_cell_size(TerminalSize size, CellSize told) {
  if (cell_size_of(size).known() || !told.known()) return size;
  size.pixel_width = size.columns * told.width;
  size.pixel_height = size.rows * told.height;
  return size;
}

}  // namespace platform

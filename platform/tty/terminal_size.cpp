#include "tty/terminal_size.h"

#include <sys/ioctl.h>

namespace platform {

TerminalSize terminal_size_of(int fd) {
  winsize size = {};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
    return TerminalSize{};
  return TerminalSize{size.ws_col, size.ws_row};
}

}  // namespace platform

#include "tty/terminal_mode.h"

#include <cerrno>

namespace platform {

namespace {

// Plain globals: the signal handlers read them.
int terminal_fd = -1;
termios found_mode;

void set_mode(const termios& mode) {
  while (tcsetattr(terminal_fd, TCSADRAIN, &mode) != 0 && errno == EINTR) {
  }
}

}  // namespace

termios raw_mode_of(const termios& found) {
  termios raw = found;
  raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                        IXON | IXOFF);
  raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_lflag |= ISIG | NOFLSH;
  raw.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

bool save_terminal_mode(int fd) {
  termios mode;
  if (tcgetattr(fd, &mode) != 0) return false;
  found_mode = mode;
  terminal_fd = fd;
  return true;
}

// cppcheck-suppress unusedFunction ; tests see that a pipe leaves no settings kept
bool terminal_mode_saved() { return terminal_fd >= 0; }

void enter_raw_mode() {
  if (terminal_fd < 0) return;
  set_mode(raw_mode_of(found_mode));
}

void restore_terminal_mode() {
  if (terminal_fd < 0) return;
  set_mode(found_mode);
}

void discard_unread_input() {
  if (terminal_fd < 0) return;
  tcflush(terminal_fd, TCIFLUSH);
}

}  // namespace platform

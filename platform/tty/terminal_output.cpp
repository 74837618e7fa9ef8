#include "tty/terminal_output.h"

#include <unistd.h>

#include <cerrno>

#include "tty/terminal_restore.h"
#include "tty/terminal_signals.h"

namespace platform {

bool write_all(int fd, const char* bytes, size_t length) {
  while (length > 0) {
    ssize_t written = write(fd, bytes, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes += written;
    length -= static_cast<size_t>(written);
  }
  return true;
}

void write_batch(int fd, const std::string& bytes, const std::string& restore_sequence) {
  TerminalSignalsHeld held;
  write_all(fd, bytes.data(), bytes.size());
  set_restore_sequence(restore_sequence);
}

}  // namespace platform

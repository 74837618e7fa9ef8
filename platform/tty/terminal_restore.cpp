#include "tty/terminal_restore.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>

#include "tty/terminal_mode.h"
#include "tty/terminal_output.h"

namespace platform {

namespace {

// Two buffers, so a handler always finds a whole sequence: the one not in
// use is filled, then made current.
constexpr size_t kRestoreCapacity = 256;
char restore_bytes[2][kRestoreCapacity];
size_t restore_length[2];
std::atomic<int> current_restore{0};

volatile sig_atomic_t taken = 0;   // raw mode is on and the screen is ours
volatile sig_atomic_t active = 0;  // a presenter holds the terminal, maybe suspended
int output = -1;

}  // namespace

void terminal_taken(int output_fd) {
  output = output_fd;
  active = 1;
  taken = 1;
}

void terminal_released() {
  active = 0;
  taken = 0;
}

void set_restore_sequence(const std::string& bytes) {
  int next = 1 - current_restore.load();
  size_t length = std::min(bytes.size(), kRestoreCapacity);
  std::memcpy(restore_bytes[next], bytes.data(), length);
  restore_length[next] = length;
  current_restore.store(next);
}

void give_terminal_back() {
  if (!taken) return;
  taken = 0;
  int current = current_restore.load();
  if (output >= 0) write_all(output, restore_bytes[current], restore_length[current]);
  restore_terminal_mode();
  discard_unread_input();
}

void take_terminal_again() {
  if (!active) return;
  enter_raw_mode();
  taken = 1;
}

}  // namespace platform

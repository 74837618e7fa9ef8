#include "dos/keyboard.h"

#include "dos/console.h"
#include "dos/key_traps.h"
#include "dos/screenshot.h"
#include "pc/keys.h"
#include "session/display_session.h"

namespace platform {

namespace {

// F12 is the sysop's screenshot key and an armed trap's key belongs to its
// handler: both are taken when they come to the front of the queue, before
// any program could read them. A trap handler runs with its key still queued
// and must not read keys itself.
void take_intercepted_keys(KeyQueue& keys) {
  while (keys.size() >= 2 && keys.peek(0) == 0) {
    uint8_t scan_code = keys.peek(1);
    if (scan_code == keys::kF12) {
      keys.pop();
      keys.pop();
      save_screenshot();
    } else if (run_key_trap(scan_code)) {
      keys.pop();
      keys.pop();
    } else {
      return;
    }
  }
}

}  // namespace

}  // namespace platform

int getch() {
  auto& keys = platform::key_queue();
  for (;;) {
    // A mouse event wakes the wait, but a program reading keys never asked for one.
    while (keys.empty()) {
      keys.drop_mouse();
      platform::presenter().wait_for_key(platform::text_screen(), keys);
    }
    platform::take_intercepted_keys(keys);
    if (!keys.empty()) return keys.pop();
  }
}

int getche() {
  int ch = getch();
  putch(ch);
  return ch;
}

bool kbhit() {
  auto& keys = platform::key_queue();
  if (keys.empty()) platform::presenter().poll_keys(keys);
  platform::take_intercepted_keys(keys);
  return !keys.empty();
}

#include "keyboard.h"

#include "console.h"
#include "presenter.h"

namespace platform {

KeyQueue& key_queue() {
  static KeyQueue queue;
  return queue;
}

}  // namespace platform

int getch() {
  auto& keys = platform::key_queue();
  while (keys.empty()) platform::presenter().wait_for_key(platform::text_screen(), keys);
  return keys.pop();
}

int getche() {
  int ch = getch();
  putch(ch);
  return ch;
}

bool kbhit() {
  auto& keys = platform::key_queue();
  if (keys.empty()) platform::presenter().poll_keys(keys);
  return !keys.empty();
}

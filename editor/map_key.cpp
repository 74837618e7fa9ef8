#include "editor/map_key.h"

#include "dos/keyboard.h"

namespace qzedit {

namespace {

// Only ASCII letters: no key the editor knows has a diacritic.
int UpperCase(int ch) { return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch; }

}  // namespace

int ReadMapKey() {
  const int ch = getch();
  if (ch == 0) return kExtendedKey + getch();
  return UpperCase(ch);
}

MapInput ReadMapInput() {
  for (;;) {
    platform::wait_for_key_or_mouse();
    if (platform::mouse_event_waiting()) return MapInput{true, 0, platform::read_mouse_event()};
    // kbhit takes the keys whose traps own them (F1, F10, the screenshot).
    if (kbhit()) return MapInput{false, ReadMapKey(), {}};
  }
}

}  // namespace qzedit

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

}  // namespace qzedit

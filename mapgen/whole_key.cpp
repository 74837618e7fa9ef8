#include "mapgen/whole_key.h"

#include "dos/keyboard.h"

namespace mapgen {

int read_whole_key() {
  const int key = getch();
  if (key == 0 && kbhit()) getch();
  return key;
}

}  // namespace mapgen

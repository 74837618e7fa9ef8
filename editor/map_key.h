// One key as the big map editor reads it: a character, upper-cased, or an
// extended key (NUL and its scan code) as kExtendedKey plus the scan code,
// so a key table can be a switch over single values; or a mouse event.
#pragma once

#include "dos/mouse.h"

namespace qzedit {

constexpr int kExtendedKey = 256;

// Waits for a key without using the CPU; takes both bytes of an extended
// key, so no scan code is left behind for whoever reads keys next.
int ReadMapKey();

struct MapInput {
  bool is_mouse = false;
  int key = 0;  // as ReadMapKey gives it
  platform::MouseEvent mouse;
};
// Waits for a key or a mouse event without using the CPU.
MapInput ReadMapInput();

}  // namespace qzedit

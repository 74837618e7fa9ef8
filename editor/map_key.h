// One key as the big map editor reads it: a character, upper-cased, or an
// extended key (NUL and its scan code) as kExtendedKey plus the scan code,
// so a key table can be a switch over single values.
#pragma once

namespace qzedit {

constexpr int kExtendedKey = 256;

// Waits for a key without using the CPU; takes both bytes of an extended
// key, so no scan code is left behind for whoever reads keys next.
int ReadMapKey();

}  // namespace qzedit

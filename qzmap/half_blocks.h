// Two squares of a shrunk map in one character cell: the upper one and the
// lower one, drawn with the half-block characters of code page 437.
#pragma once

#include <cstdint>

namespace qzmap {

constexpr uint8_t kUpperHalfBlock = 223;
constexpr uint8_t kLowerHalfBlock = 220;
constexpr uint8_t kFullBlock = 219;

struct HalfBlockCell {
  uint8_t glyph;  // code page 437
  int foreground;
  int background;
};

// Colours 8-15, which a BBS terminal shows as background only when told.
bool is_bright(int colour);

// A bright colour is kept in the foreground wherever it can be, because the
// screens of BBS terminals have only dark backgrounds unless told otherwise.
HalfBlockCell half_block_cell(int upper, int lower);

}  // namespace qzmap

// The generator's random numbers: a 32-bit linear congruential sequence, so
// the same seed and percentages always give the same map.
#pragma once

#include <cstdint>

#include "globals.h"

namespace mapgen {

// Seeds from the low 16 bits of the calendar time in seconds.
void randomize();

// One draw from the given state, which it advances: a number from 0 to
// n - 1. Inline, since a map takes some 200000 draws.
inline int32_t random_from(uint32_t& state, int32_t n) {
  state = state * 22695477u + 1u;
  // The draw is bits 16 to 30 of the state; draw * n / 32768 for the n >= 0
  // in use, taken with the draw left in place, which saves a shift.
  const uint64_t draw_in_place = state & 0x7FFF0000u;
  return static_cast<int32_t>((draw_in_place * static_cast<uint32_t>(n)) >> 31);
}

// One draw of the program's sequence.
inline int32_t random(int32_t n) { return random_from(qz.random_state, n); }

}  // namespace mapgen

// The generator's random numbers: a 32-bit linear congruential sequence, so
// the same seed and percentages always give the same map.
#pragma once

#include <cstdint>

#include "mapgen/globals.h"

namespace mapgen {

// Seeds from the low 16 bits of the calendar time in seconds.
void randomize();

constexpr uint32_t kRandomMultiplier = 22695477u;

// draw * n / 32768 for the n >= 0 in use, without a signed division. The
// draw is bits 16 to 30 of the state, taken where it stands, which saves a
// shift.
inline int32_t scaled_draw(uint32_t state, int32_t n) {
  const uint64_t draw_in_place = state & 0x7FFF0000u;
  return static_cast<int32_t>((draw_in_place * static_cast<uint32_t>(n)) >> 31);
}

// One draw from the given state, which it advances: a number from 0 to
// n - 1. Inline, since a map takes some 200000 draws.
inline int32_t random_from(uint32_t& state, int32_t n) {
  state = state * kRandomMultiplier + 1u;
  return scaled_draw(state, n);
}

// The sequence moved on by a number of steps at once: the state times
// multiplier plus increment.
struct Leap {
  uint32_t multiplier;
  uint32_t increment;
};

constexpr Leap leap_of(int steps) {
  Leap leap{1u, 0u};
  for (int i = 0; i < steps; ++i) {
    leap = {leap.multiplier * kRandomMultiplier, leap.increment * kRandomMultiplier + 1u};
  }
  return leap;
}

// The state the given number of steps after this one.
template <int kSteps>
constexpr uint32_t state_after(uint32_t state) {
  constexpr Leap leap = leap_of(kSteps);
  return state * leap.multiplier + leap.increment;
}

struct TwoDraws {
  int32_t first;
  int32_t second;
};

// random_from(state, n), then random_from(state, m). The second state is
// reached from the state before the first in one step of the sequence run
// twice, so the two multiplications need not wait for each other.
inline TwoDraws two_from(uint32_t& state, int32_t n, int32_t m) {
  const uint32_t first = state_after<1>(state);
  state = state_after<2>(state);
  return {scaled_draw(first, n), scaled_draw(state, m)};
}

// One draw of the program's sequence.
inline int32_t random(int32_t n) { return random_from(qz.random_state, n); }

}  // namespace mapgen

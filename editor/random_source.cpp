#include "editor/random_source.h"

#include <cmath>
#include <utility>

#include "editor/globals.h"

namespace qzedit {

namespace {

// A 32-bit linear congruential generator; its top 24 bits, the best mixed,
// make the draw.
constexpr uint32_t kMultiplier = 1664525u;
constexpr uint32_t kIncrement = 1013904223u;
constexpr double kStep = 1.0 / (1 << 24);

}  // namespace

double RND() {
  RandomState& random = state.random;
  if (!random.fixed_draws.empty()) {
    const double draw = random.fixed_draws[random.next_fixed_draw];
    random.next_fixed_draw = (random.next_fixed_draw + 1) % random.fixed_draws.size();
    return draw;
  }
  random.generator = random.generator * kMultiplier + kIncrement;
  return (random.generator >> 8) * kStep;
}

// Seeding returns to the generator: a program seeds it only to use it.
void seed_random(double seconds_since_midnight) {
  // Rounded half away from zero; the time is never negative.
  const double scaled = seconds_since_midnight * 100;
  auto hundredths = static_cast<uint32_t>(scaled);
  if (scaled - hundredths >= 0.5) ++hundredths;
  // Golden-ratio mixing spreads nearby times over the whole state; the same
  // time always gives the same sequence.
  state.random = RandomState{};
  state.random.generator = hundredths * 2654435769u + 1u;
}

// cppcheck-suppress unusedFunction ; tests fix the draws, which RND hands out
void use_fixed_random(std::vector<double> draws) {
  state.random.fixed_draws = std::move(draws);
  state.random.next_fixed_draw = 0;
}

}  // namespace qzedit

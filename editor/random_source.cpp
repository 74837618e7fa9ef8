#include "editor/random_source.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace qzedit {

namespace {

// A 32-bit linear congruential generator; its top 24 bits, the best mixed,
// make the draw.
constexpr uint32_t kMultiplier = 1664525u;
constexpr uint32_t kIncrement = 1013904223u;
constexpr double kStep = 1.0 / (1 << 24);

uint32_t generator_state = 1;

// While not empty, RND hands these out in turn instead of the generator.
std::vector<double> fixed_draws;
std::size_t next_fixed_draw = 0;

}  // namespace

double RND() {
  if (!fixed_draws.empty()) {
    const double draw = fixed_draws[next_fixed_draw];
    next_fixed_draw = (next_fixed_draw + 1) % fixed_draws.size();
    return draw;
  }
  generator_state = generator_state * kMultiplier + kIncrement;
  return (generator_state >> 8) * kStep;
}

// Seeding returns to the generator: a program seeds it only to use it.
void seed_random(double seconds_since_midnight) {
  const auto hundredths = static_cast<uint32_t>(std::llround(seconds_since_midnight * 100));
  // Golden-ratio mixing spreads nearby times over the whole state; the same
  // time always gives the same sequence.
  generator_state = hundredths * 2654435769u + 1u;
  fixed_draws.clear();
  next_fixed_draw = 0;
}

// cppcheck-suppress unusedFunction ; tests fix the draws, which RND hands out
void use_fixed_random(std::vector<double> draws) {
  fixed_draws = std::move(draws);
  next_fixed_draw = 0;
}

}  // namespace qzedit

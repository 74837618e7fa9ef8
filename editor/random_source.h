// The sysop editor's random numbers: uniform reals in [0, 1) in steps of
// 2^-24, seeded from the time of day at start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qzedit {

struct RandomState {
  uint32_t generator = 1;
  // While not empty, RND hands these out in turn instead of the generator.
  std::vector<double> fixed_draws;
  std::size_t next_fixed_draw = 0;
};

// One fresh draw.
double RND();
void seed_random(double seconds_since_midnight);
// Tests replace the source by a fixed sequence, taken in order and repeated.
void use_fixed_random(std::vector<double> draws);

}  // namespace qzedit

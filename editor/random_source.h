// The sysop editor's random numbers: uniform reals in [0, 1) in steps of
// 2^-24, seeded from the time of day at start-up.
#pragma once

#include <vector>

namespace qzedit {

// One fresh draw.
double RND();
void seed_random(double seconds_since_midnight);
// Tests replace the source by a fixed sequence, taken in order and repeated.
void use_fixed_random(std::vector<double> draws);

}  // namespace qzedit

// The two conversions of reals to whole numbers the brushes use. Results fit
// the 16-bit coordinates and lengths of the map editor.
#pragma once

#include <cmath>
#include <cstdint>

namespace qzedit {

// The nearest integer, ties to even, as the default rounding mode rounds,
// without libm (whose pages the editor would otherwise map for this alone).
// Beyond 2^52 every double is whole already; NaN stays NaN.
inline double round_half_even(double x) {
  if (!(std::fabs(x) < 0x1p52)) return x;
  const auto whole = static_cast<int64_t>(x);          // toward zero
  const double rest = x - static_cast<double>(whole);  // exact below 2^52
  const bool odd = (whole & 1) != 0;
  int64_t nearest = whole;
  if (rest > 0.5 || (rest == 0.5 && odd)) ++nearest;
  if (rest < -0.5 || (rest == -0.5 && odd)) --nearest;
  return std::copysign(static_cast<double>(nearest), x);  // -0.4 is -0, as nearbyint has it
}

inline int16_t nearest(double x) { return static_cast<int16_t>(round_half_even(x)); }

inline int16_t floor_int(double x) { return static_cast<int16_t>(std::floor(x)); }

}  // namespace qzedit

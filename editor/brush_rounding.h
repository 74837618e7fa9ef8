// The two conversions of reals to whole numbers the brushes use. Results fit
// the 16-bit coordinates and lengths of the map editor.
#pragma once

#include <cmath>
#include <cstdint>

namespace qzedit {

// The nearest integer, ties to even: the default rounding mode is in force.
inline int16_t nearest(double x) { return static_cast<int16_t>(std::nearbyint(x)); }

inline int16_t floor_int(double x) { return static_cast<int16_t>(std::floor(x)); }

}  // namespace qzedit

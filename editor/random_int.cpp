#include "brush_rounding.h"
#include "brushes.h"
#include "random_source.h"

namespace qzedit {

int RandomInt(int lo, int hi) { return lo + floor_int((hi - lo) * RND()); }

}  // namespace qzedit

#include "editor/brush_rounding.h"
#include "editor/brushes.h"
#include "editor/random_source.h"

namespace qzedit {

int RandomInt(int lo, int hi) { return lo + floor_int((hi - lo) * RND()); }

}  // namespace qzedit

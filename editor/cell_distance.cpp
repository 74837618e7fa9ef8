#include <cmath>

#include "editor/brush_rounding.h"
#include "editor/brushes.h"

namespace qzedit {

int CellDistance(int r1, int c1, int r2, int c2) {
  const int dr = r1 - r2;
  const int dc = c1 - c2;
  return nearest(std::sqrt(static_cast<double>(dr * dr + dc * dc)));
}

}  // namespace qzedit

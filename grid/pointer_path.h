// The cells a pointer crosses between two places on the map, for painting
// with the mouse: a pointer that moves fast is reported far from where it
// was, and the trail between must have no gap.
#pragma once

#include <vector>

namespace grid {

struct CellPlace {
  int row;
  int column;
  friend bool operator==(const CellPlace&, const CellPlace&) = default;
};

// The cells along the straight line from one cell to another, each one row
// or one column from the one before (as arrow keys would go), without the
// first and with the last; empty when the two are the same cell.
std::vector<CellPlace> cells_between(CellPlace from, CellPlace to);

}  // namespace grid

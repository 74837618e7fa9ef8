// The two brushes that walk down the map from the anchor, drifting sideways
// by at most one column per step: river and mountain range.
#include "editor/brush_rounding.h"
#include "editor/brushes.h"
#include "editor/map_cells.h"
#include "editor/random_source.h"
#include "grid/terrain_grid.h"

namespace qzedit {

namespace {

// floor(3 x RND - 1): -1, 0 or +1 with equal chance.
int16_t Drift() { return floor_int(3 * RND() - 1); }

}  // namespace

// Two lines from the anchor, 11 and 21 rows long, each with its own walk.
void PaintRiver(int row, int column) {
  for (int k = 1; k <= 2; ++k) {
    int c = column;
    for (int i = row; i <= row + 10 * k; ++i) {
      if (CellCode(i, c) == grid::kLand) SetCell(i, c, grid::kWater);
      c += Drift();
    }
  }
}

// Eleven rows of five tries each; the column walk carries on across rows.
void PaintMountainRange(int row, int column) {
  int c = column;
  for (int i = row; i <= row + 10; ++i) {
    for (int step = 0; step < 5; ++step) {
      MountainStep(i, c);
      c += Drift();
    }
  }
}

// The draw is made whatever the cell holds.
void MountainStep(int row, int column) {
  const bool tries = floor_int(4 * RND()) > 0;
  if (tries && CellCode(row, column) == grid::kLand) SetCell(row, column, grid::kMountain);
}

}  // namespace qzedit

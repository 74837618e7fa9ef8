// The three brushes that paint an ellipse around two foci: landmass, forest
// and swamp. A cell (i, j) is inside when its distance sum s to the foci is
// at most the length L; cells on the rim are painted three times in four.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "editor/brush_rounding.h"
#include "editor/brushes.h"
#include "editor/map_cells.h"
#include "editor/random_source.h"
#include "grid/terrain_grid.h"

namespace qzedit {

namespace {

// Coordinates as they are, maybe off the map: only the grid access wraps.
struct Foci {
  int16_t r1, c1, r2, c2;

  int16_t rlo() const { return std::min(r1, r2); }
  int16_t rhi() const { return std::max(r1, r2); }
  int16_t clo() const { return std::min(c1, c2); }
  int16_t chi() const { return std::max(c1, c2); }
};

struct Box {
  int16_t top, bottom, left, right;
};

int16_t FocalDistance(const Foci& foci) {
  return static_cast<int16_t>(CellDistance(foci.r1, foci.c1, foci.r2, foci.c2));
}

int DistanceSum(const Foci& foci, int i, int j) {
  return CellDistance(foci.r1, foci.c1, i, j) + CellDistance(foci.r2, foci.c2, i, j);
}

// One fresh draw; false when nearest(2 x RND) = 0, that is RND <= 0.25.
bool RimDrawPaints() { return nearest(2 * RND()) != 0; }

// Halfway from the smaller to the larger, rounded down.
int16_t Midway(int16_t lo, int16_t hi) { return floor_int((hi - lo) / 2.0 + lo); }

// The width of the ellipse across its axis; L is at least f + 1, so the root
// is real.
int16_t Breadth(int16_t length, int16_t focal_distance) {
  const double half_f = focal_distance / 2.0;
  return nearest(std::sqrt(static_cast<double>(length) * length - half_f * half_f));
}

// Landmass and forest: the code test comes first, so only cells of the code
// they replace get a distance sum and, on the rim, a draw.
void PaintEllipse(const Foci& foci, int16_t length, const Box& box, grid::TerrainCode replaces,
                  grid::TerrainCode writes) {
  for (int16_t i = box.top; i <= box.bottom; ++i) {
    for (int16_t j = box.left; j <= box.right; ++j) {
      if (CellCode(i, j) != static_cast<uint8_t>(replaces)) continue;
      const int s = DistanceSum(foci, i, j);
      if (s <= length - 1 || (s == length && RimDrawPaints())) SetCell(i, j, writes);
    }
  }
}

}  // namespace

void PaintLandmass(int row, int column, int size) {
  const int16_t h = nearest(size / 2.0);
  const int k = size / 2;
  Foci foci;
  foci.r1 = static_cast<int16_t>(row + RandomInt(-k, k));
  foci.c1 = static_cast<int16_t>(column + RandomInt(-k, k));
  foci.r2 = static_cast<int16_t>(row + RandomInt(-k, k));
  foci.c2 = static_cast<int16_t>(column + RandomInt(-k, k));
  const int16_t f = FocalDistance(foci);
  const int16_t length = nearest(h * RND() / 2 + f + 1);
  const int16_t breadth = Breadth(length, f);
  const int16_t rc = Midway(foci.rlo(), foci.rhi());
  const int16_t cc = Midway(foci.clo(), foci.chi());
  const Box box{nearest(rc - length / 2.0), nearest(rc + length / 2.0), nearest(cc - breadth / 2.0),
                nearest(cc + breadth / 2.0 + 1)};
  PaintEllipse(foci, length, box, grid::kWater, grid::kLand);
}

void PaintForest(int row, int column) {
  Foci foci;
  foci.r1 = static_cast<int16_t>(row);
  foci.c1 = static_cast<int16_t>(column);
  foci.r2 = static_cast<int16_t>(row + nearest(30 * RND() - 14));
  foci.c2 = static_cast<int16_t>(column + nearest(15 * RND()));
  const int16_t f = FocalDistance(foci);
  const int16_t length = nearest(25 * RND() + f + 1);
  const int16_t breadth = Breadth(length, f);
  const int16_t rc = Midway(foci.rlo(), foci.rhi());
  const int16_t cc = Midway(foci.clo(), foci.chi());
  const Box box{nearest(rc - length / 2.0 - 1), nearest(rc + length / 2.0 + 1),
                nearest(cc - breadth / 2.0 - 1), nearest(cc + breadth / 2.0 + 1)};
  PaintEllipse(foci, length, box, grid::kLand, grid::kForest);
}

// The swamp tests in its own order: the distance sum first, then the rim
// draw for every cell of its wider band, and the cell's code last.
void PaintSwamp(int row, int column) {
  Foci foci;
  foci.r1 = static_cast<int16_t>(row);
  foci.c1 = static_cast<int16_t>(column);
  foci.r2 = static_cast<int16_t>(row + nearest(10 * RND() - 5));
  foci.c2 = static_cast<int16_t>(column + nearest(5 * RND()));
  const int16_t f = FocalDistance(foci);
  const int16_t length = nearest(RND() * (f + 1) + (f + 1) / 2.0);
  const double widening = length / 1.8;
  const Box box{nearest(foci.rlo() - widening), nearest(foci.rhi() + widening),
                nearest(foci.clo() - widening), nearest(foci.chi() + widening)};
  for (int16_t i = box.top; i <= box.bottom; ++i) {
    for (int16_t j = box.left; j <= box.right; ++j) {
      const int s = DistanceSum(foci, i, j);
      const bool inside = s <= length - 3 || (s <= length && RimDrawPaints());
      if (inside && CellCode(i, j) == grid::kLand) SetCell(i, j, grid::kSwamp);
    }
  }
}

}  // namespace qzedit

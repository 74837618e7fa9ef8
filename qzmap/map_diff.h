// The cells in which one map differs from another, and what became of them.
#pragma once

#include <string>
#include <vector>

#include "grid/terrain_grid.h"

namespace qzmap {

struct Change {
  grid::TerrainCode from;
  grid::TerrainCode to;
  int cells;
};

struct MapDiff {
  std::vector<int> cells;       // the differing cells, row after row
  std::vector<Change> changes;  // most cells first; equal counts by from, then to
};

MapDiff map_diff(const grid::TerrainGrid& before, const grid::TerrainGrid& after);

// The number of cells, the from-to table.
std::string diff_text(const MapDiff& diff);

// The same as a JSON object, and every changed cell with its two terrains.
std::string diff_json(const MapDiff& diff, const grid::TerrainGrid& before,
                      const grid::TerrainGrid& after);

}  // namespace qzmap

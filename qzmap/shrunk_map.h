// The map shrunk for screens of characters: squares of side x side cells,
// each in the colour that most of its cells are painted in; on a tie, the
// colour of the first of the tied cells, row after row. With side 1 every
// cell keeps its own colour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "grid/terrain_grid.h"

namespace qzmap {

struct ShrunkMap {
  int width = 0;                 // squares across
  int height = 0;                // squares down
  std::vector<uint8_t> colours;  // PC colour numbers, row after row

  int at(int x, int y) const {
    return colours[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

ShrunkMap shrink_map(const grid::TerrainGrid& map, int side);

// The smallest square side at which the map fits the columns, one square a
// column.
int side_for_columns(int columns);

}  // namespace qzmap

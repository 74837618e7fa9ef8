// The map shrunk for screens of characters: squares of side x side cells,
// each in the colour that most of its cells are painted in; on a tie, the
// colour of the first of the tied cells, row after row. With side 1 every
// cell keeps its own colour. The same rule can count other values of the
// cells, such as the characters of the plain map.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "grid/terrain_grid.h"

namespace qzmap {

struct ShrunkMap {
  int width = 0;                // squares across
  int height = 0;               // squares down
  std::vector<uint8_t> values;  // PC colour numbers (or the values counted), row after row

  int at(int x, int y) const {
    return values[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
  }
};

ShrunkMap shrink_map(const grid::TerrainGrid& map, int side);

// The squares in the value of most of their cells, a cell's value being
// what value_of gives for its code.
ShrunkMap shrink_map_by(const grid::TerrainGrid& map, int side,
                        uint8_t (*value_of)(grid::TerrainCode code));

// The smallest square side at which the map fits the columns, one square a
// column.
int side_for_columns(int columns);

}  // namespace qzmap

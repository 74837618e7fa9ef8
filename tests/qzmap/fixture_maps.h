// Maps with known counts and shapes, built cell by cell, and the byte files
// that hold them.
#pragma once

#include <string>

#include "grid/terrain_grid.h"

namespace qzmap_test {

// All water but for:
// - a 2 x 2 land square in each corner: one land mass of 16 cells, joined
//   only where the map wraps, touching all four edges;
// - an island at rows 10-12, columns 10-12: mountain around a forest centre;
// - forest at rows 20-21, swamp at rows 22-23, both at columns 20-21;
// - one swamp cell at row 50, column 50;
// - a land ring at rows 100-104, columns 100-104 round a lake of 9 cells.
// Land 32, mountain 8, forest 5, swamp 5, water 22450; land masses 16, 16,
// 9, 8, 1; bodies of water 22441 and 9.
grid::TerrainGrid fixed_map();

// The grid as a map file's bytes.
std::string map_bytes(const grid::TerrainGrid& map);

}  // namespace qzmap_test

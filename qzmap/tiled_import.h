// A map saved by Tiled back into the terrain grid: each cell the terrain
// code of the tile drawn on top of it.
#pragma once

#include <string>

#include "grid/terrain_grid.h"

namespace qzmap {

// The text of a TMX or a Tiled JSON map, told apart by their first
// character; folder as read_tmx takes it. Throws Failure saying what stands
// in the way: another size, no tile layer, a tile with no terrain code, a
// compression that cannot be read.
grid::TerrainGrid import_tiled(const std::string& text, const std::string& folder);

}  // namespace qzmap

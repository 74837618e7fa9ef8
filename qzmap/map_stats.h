// The numbers of a map: cells of each terrain, and the land masses and
// bodies of water, cells joined side by side with the map wrapping at its
// edges (the row above the first is the last, and so is the column).
#pragma once

#include <vector>

#include "grid/terrain_grid.h"

namespace qzmap {

struct Regions {
  int count = 0;
  std::vector<int> largest;  // the sizes of the ten largest, largest first
};

struct MapStats {
  std::vector<int> terrain_cells;  // by known_terrains()
  int unknown_cells = 0;
  Regions land_masses;   // land, forest, swamp and mountain
  Regions water_bodies;  // water
};

MapStats map_stats(const grid::TerrainGrid& map);

}  // namespace qzmap

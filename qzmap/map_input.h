// A map file named on the command line: MAPFILE.GEN, MAPFILE.BAK or any file
// of their layout, read as the programs read it.
#pragma once

#include <cstddef>
#include <string>

#include "grid/terrain_grid.h"

namespace qzmap {

struct LoadedMap {
  grid::TerrainGrid grid;  // cells beyond a short file are unset
  size_t bytes = 0;        // how many cells the file filled, at most 22500
};

// The first 22500 bytes of the file, one cell each; bytes beyond are ignored.
// Throws Failure naming the file and the reason when it is missing, not a
// regular file or cannot be read.
LoadedMap read_map(const std::string& path);

}  // namespace qzmap

// A map being worked on that a hang-up of the terminal or a shutdown
// (SIGHUP, SIGTERM) must not lose: it is written to the map file's
// recovery copy, never over the map file itself, and the next start of
// either program tells the sysop of the copy.
#pragma once

#include <cstdint>
#include <string>

#include "grid/map_file.h"
#include "grid/terrain_grid.h"

namespace grid {

// Unsaved where it differs from what the map file holds, and (when given)
// while `saved` is 0.
void keep_unsaved_map(const MapFile& file, const TerrainGrid& map, const uint8_t* saved = nullptr);
void forget_unsaved_map();
// The program ends without asking (its display is gone): the unsaved map
// goes to its recovery copy now.
void keep_unsaved_map_now();

// A line for each recovery copy in the current folder: that it is there
// and how to use it. Empty when there is none.
std::string recovery_copy_notice();

}  // namespace grid

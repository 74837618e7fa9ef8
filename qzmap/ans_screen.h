// The map as an ANSI screen for the BBS: code page 437 half blocks with the
// colour escapes of ANSI.SYS, ended by a SAUCE record.
#pragma once

#include <string>

#include "grid/terrain_grid.h"

namespace qzmap {

// columns is 80 (two map columns a character) or 150 (one); each character
// holds two squares of the shrunk map, one above the other.
std::string ans_screen(const grid::TerrainGrid& map, int columns, const std::string& title,
                       const std::string& date);

}  // namespace qzmap

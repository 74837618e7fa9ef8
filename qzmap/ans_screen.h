// The map as an ANSI screen for the BBS: code page 437 half blocks with the
// colour escapes of ANSI.SYS, ended by a SAUCE record.
#pragma once

#include <optional>
#include <string>

#include "grid/terrain_grid.h"
#include "qzmap/sauce_record.h"

namespace qzmap {

// columns is 80 (two map columns a character) or 150 (one); each character
// holds two squares of the shrunk map, one above the other. most_lines
// shrinks the map further, until it fits that many lines. The record gets
// the sauce fields given (title, author, group, date) and the screen's size.
std::string ans_screen(const grid::TerrainGrid& map, int columns, std::optional<int> most_lines,
                       SauceFields sauce);

}  // namespace qzmap

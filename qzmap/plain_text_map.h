// The map as plain text, for a pipe or a file: one character a cell, as the
// text view writes it, and a legend line.
#pragma once

#include <string>

#include "grid/terrain_grid.h"

namespace qzmap {

// UTF-8; an unknown code is a blank, as the text view leaves it unwritten.
std::string plain_text_map(const grid::TerrainGrid& map);

}  // namespace qzmap

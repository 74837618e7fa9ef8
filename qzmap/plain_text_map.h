// The map as plain text, for a pipe, a file or a terminal without colours:
// one character a square, as the text view writes the cells, and a legend
// line.
#pragma once

#include <string>

#include "grid/terrain_grid.h"

namespace qzmap {

// Squares of side x side cells, each the character of most of its cells; an
// unknown code is a blank, as the text view leaves it unwritten. In UTF-8,
// or else in ASCII. The legend is cut to legend_columns.
std::string plain_text_map(const grid::TerrainGrid& map, int side, bool utf8, int legend_columns);

}  // namespace qzmap

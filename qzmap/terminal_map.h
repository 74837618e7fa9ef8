// The map for the terminal the user is at, in the terminal's colours: in
// UTF-8 half blocks, two squares a character, or where the terminal's
// locale has no UTF-8 blanks on coloured backgrounds, one square a
// character; and a one-line legend.
#pragma once

#include <string>

#include "ansi/sgr_colors.h"
#include "grid/terrain_grid.h"

namespace qzmap {

// Lines of squares of side x side cells, each ending with the terminal's
// own colours again.
std::string terminal_map(const grid::TerrainGrid& map, int side, platform::Palette palette,
                         bool utf8);

// A swatch and the name of each terrain, as many as fit the columns.
std::string terminal_legend(int columns, platform::Palette palette, bool utf8);

}  // namespace qzmap

// The map for the terminal the user is at: half blocks in the terminal's
// colours, fitted to its width, and a one-line legend.
#pragma once

#include <string>

#include "ansi/sgr_colors.h"
#include "grid/terrain_grid.h"

namespace qzmap {

// UTF-8 lines, each ending with the terminal's own colours again.
std::string terminal_map(const grid::TerrainGrid& map, int columns, platform::Palette palette);

// A swatch and the name of each terrain, as many as fit the columns.
std::string terminal_legend(int columns, platform::Palette palette);

}  // namespace qzmap

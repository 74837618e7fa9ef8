// The map as a picture, as the VGA view draws it: each cell a square of
// scale x scale pixels in its terrain's PC colour.
#pragma once

#include <vector>

#include "grid/terrain_grid.h"
#include "image/pc_colour_png.h"

namespace qzmap {

platform::PcColourImage map_picture(const grid::TerrainGrid& map, int scale);

// Draws a white box on the border pixels of each cell's square, as the VGA
// editor's cursor marks a cell; cells are numbered row after row.
void mark_cells(platform::PcColourImage& picture, const std::vector<int>& cells, int scale);

}  // namespace qzmap

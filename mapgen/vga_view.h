// The VGA map view: the whole grid on the 640 x 480, 16-colour graphics
// screen, each cell a 3 x 3 square in the colour of its terrain.
#pragma once

#include <array>
#include <cstdint>

#include "grid/terrain_grid.h"

namespace mapgen {

constexpr int box_size = 3;  // pixels per cell side; the grid fills (0, 0)-(449, 449)

// The four corners of the next polygon to fill, as x0, y0, ..., x3, y3.
// Plain ints because that is what the fill operation takes.
extern std::array<int, 8> corn;

// Sets corn to a square: top-left, top-right, bottom-right, bottom-left.
void set_corn(int left, int top, int right, int bottom);

// True for the codes that are also colours: water, land, mountain, swamp, forest.
bool has_colour(grid::TerrainCode code);

// Draws cell (px, py) as a filled square in its colour; nothing for a code
// without colour.
void vga_disp_tile(int16_t px, int16_t py);

// The water square, then every cell that is not water.
void draw_whole_grid();

// The graphics half of disp_map: graphics on, the whole grid drawn; then
// without the edit switch one key, and graphics off again.
void vga_disp_map();

}  // namespace mapgen

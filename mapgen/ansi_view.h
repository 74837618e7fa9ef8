// The text map view: a window of 20 rows by 70 columns over the grid, one
// character per cell, that the sysop scrolls with the keys of its legend.
#pragma once

#include <cstdint>

namespace mapgen {

constexpr int kWindowRows = 20;
constexpr int kWindowColumns = 70;
constexpr int32_t kLastWindowRow = 130;    // hx limit: the window stays inside the grid
constexpr int32_t kLastWindowColumn = 80;  // hy limit
constexpr int32_t kRowScroll = 19;
constexpr int32_t kColumnScroll = 30;

// Writes the glyph of grid cell (xs, ys) at screen row px, column py.
void ansi_disp_tile(int16_t px, int16_t py, int16_t xs, int16_t ys);
// Draws the whole window from hx, hy.
void ansi_scr_disp();
// The viewer: legend, window from the top-left corner, scrolling until Q.
void ansi_view();

// Scroll steps shared with the editor; each keeps the window inside the grid.
void scroll_up();
void scroll_down();
void scroll_left();
void scroll_right();

}  // namespace mapgen

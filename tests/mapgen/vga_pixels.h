// Reading the VGA picture the tests check: pixels of the 640 x 480 page and
// 8 x 8 text compared glyph by glyph with the PC font.
#pragma once

#include <string>

namespace mapgen_test {

// The colour number of pixel (x, y) of the VGA page.
int pixel(int x, int y);
// The colours of the nine pixels of grid cell (row, column), row by row.
std::string cell_pixels(int row, int column);
// Nine pixels of one colour, or a box in one colour around another centre.
std::string solid_cell(int colour);
std::string boxed_cell(int box, int centre);
// Empty when text stands at (x, y) in colour on black, pixel for pixel; else
// where the first pixel differs, or that the font drew nothing.
std::string text_mismatch(int x, int y, const std::string& text, int colour);

}  // namespace mapgen_test

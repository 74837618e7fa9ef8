// The VGA tile editor: a box cursor over the whole grid, a panel of keys,
// the current mode and an enlarged swatch of the cell under the cursor.
#pragma once

#include <cstdint>

namespace mapgen {

// Draws the cursor box on the border pixels of cell (px, py).
void vga_box(int16_t px, int16_t py);
// Shows the name of the mode beside "Mode:".
void vga_disp_mode(char mode);
// Fills the swatch in the colour of cell (px, py).
void vga_enlarge(int16_t px, int16_t py);
// Runs until Esc, with graphics on and the grid drawn.
void vga_edit();

}  // namespace mapgen

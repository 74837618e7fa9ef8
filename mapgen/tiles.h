// The tile editors' painting modes, how a key selects one, and set_tile,
// the one way the editors change the grid.
#pragma once

#include <cstdint>

#include "grid/terrain_grid.h"

namespace mapgen {

struct EditMode {
  char letter;         // the mode_selected value
  int key;             // the scan code that selects it
  const char* legend;  // the key legend's text
  const char* name;    // the mode display's text
  int colour;
  grid::TerrainCode code;  // written when painting; Move paints nothing
};

// The mode of a mode letter; nothing for a letter outside the table.
const EditMode* find_mode(char letter);
// The painting mode a function key selects; nothing for other bytes.
const EditMode* find_mode_by_key(int key);

// F1 to F6 in a tile editor: selects the key's mode; a painting mode paints
// the cell under the cursor at once.
void select_mode(int key);
// Paints the cell under the cursor (cx, cy) in the selected mode.
void paint_at_cursor();

// Paints one cell in the terrain of mode. In text mode sx, sy are a screen
// row and column of the window, in VGA mode the grid row and column.
void set_tile(int16_t sx, int16_t sy, char mode);

}  // namespace mapgen

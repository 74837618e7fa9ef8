// The process-wide state of QZMAPGEN: the run flags of the command line, the
// grid, the random state, the generator's percentages and quotas, and the map
// window and editor cursor. One object, so a test starts afresh with qz = {}.
#pragma once

#include <array>
#include <cstdint>

#include "grid/pointer_path.h"
#include "grid/terrain_grid.h"
#include "grid/undo_history.h"

namespace mapgen {

struct MapgenState {
  // Run flags, set once from the command line.
  char vid_typ = ' ';  // 'V' = VGA view and editor, ' ' = ANSI text view
  uint8_t generate = 0;
  uint8_t load = 0;
  uint8_t edit = 0;
  uint8_t auto_save = 0;
  uint8_t invalid_sw = 0;  // reasons for rejecting the switches, one bit each
  uint8_t saved = 1;       // 0 = the grid holds changes not yet written
  // 1 = MAPFILE.GEN was there but could not be read: a save asks before it
  // replaces the file.
  uint8_t map_unread = 0;

  grid::TerrainGrid map;

  uint32_t random_state = 0;

  // in_cfg[0..4]: the numbers of the configuration lines 1-5, 0 if not read.
  std::array<int32_t, 5> in_cfg{};
  int32_t pct_water = 0;
  int32_t pct_mount = 0;
  int32_t pct_swamp = 0;
  int32_t pct_forest = 0;

  // Cell quotas; forest, swamp and mountain count down as cells are placed.
  int32_t num_water = 0;
  int32_t num_mount = 0;
  int32_t num_swamp = 0;
  int32_t num_forest = 0;
  int32_t num_land = 0;

  // Grid row and column of the window's top-left cell; also the ocean head
  // and the swamp walker while generating.
  int32_t hx = 0;
  int32_t hy = 0;

  // The text editor's cursor: screen row 1-20 and column 1-70.
  int16_t cx = 1;
  int16_t cy = 1;
  char mode_selected = 'm';

  // The tile editors' steps to undo and redo, and the stroke of the mouse
  // while its left button is held: the cell the pointer was last on, in the
  // cursor's coordinates (it may be off the map).
  grid::UndoHistory undo;
  bool stroke = false;
  grid::CellPlace stroke_at{0, 0};
};

extern MapgenState qz;

}  // namespace mapgen

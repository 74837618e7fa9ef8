// What the tile editors do beside the keys of the DOS editors: paint with the
// mouse, undo and redo. A key, or a stroke of the mouse from the press of
// its left button to the release, is one step to undo.
#pragma once

#include <cstdint>

#include "dos/mouse.h"
#include "grid/pointer_path.h"

namespace mapgen {

// The next thing the sysop did: a key byte, as getch gives it, or a mouse
// event.
struct EditorInput {
  bool is_mouse = false;
  int key = 0;
  platform::MouseEvent mouse;
};
EditorInput read_editor_input();

// Brackets what a key changes as one step; a key first ends a stroke of the
// mouse that no release ended.
void begin_key_step();
void end_key_step();
// Ends the steps as the editor ends: a stroke too.
void end_editor_steps();

// Redraws one grid cell, at grid row and column, wherever the editor shows
// it.
using CellDrawing = void (*)(int16_t row, int16_t column);

// Undo or redo when the byte is their key and no scan code (it does not
// follow a NUL), redrawing each cell it changes; true when it was their key.
bool act_on_undo_key(int key, bool after_nul, CellDrawing draw_cell);

// How an editor's cursor meets the pointer, in the cursor's own
// coordinates.
struct PointerGeometry {
  // The cursor place under a point of the screen; off the map for a point
  // off it.
  grid::CellPlace (*place_under)(int x, int y);
  bool (*on_map)(grid::CellPlace place);
  // Moves the cursor to a place on the map as an arrow key would, painting
  // in a painting mode, and draws what changed.
  void (*step_to)(grid::CellPlace place);
};

// A press of the left button on the map puts the cursor there; a move with
// it held takes the cursor along every cell of the pointer's way that lies
// on the map; the release ends the stroke. Other events change nothing.
void act_on_mouse(const platform::MouseEvent& event, const PointerGeometry& geometry);

}  // namespace mapgen

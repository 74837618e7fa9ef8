// Where the pointer is on the big map editor's map page, and the undo and
// redo of its steps.
#pragma once

#include "grid/pointer_path.h"
#include "grid/undo_keys.h"

namespace qzedit {

// The map cell (row and column from 1) under a pixel of the map page: the
// cell at row r, column c is the two pixels (2c - 1, r) and (2c, r). A
// pixel off the map gives a place off it.
grid::CellPlace MapCellAt(int x, int y);
bool OnMap(grid::CellPlace place);

// Undo or redo of the visit's steps; the map is drawn again as RedrawMap
// draws it, guide lines and all.
void UndoOrRedo(grid::UndoKey asked);

}  // namespace qzedit

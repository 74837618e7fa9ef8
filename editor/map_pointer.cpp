#include "editor/map_pointer.h"

#include <vector>

#include "editor/globals.h"
#include "editor/map_editor.h"
#include "grid/terrain_grid.h"
#include "grid/undo_history.h"

namespace qzedit {

namespace {

int FloorHalf(int value) { return value >= 0 ? value / 2 : (value - 1) / 2; }

}  // namespace

grid::CellPlace MapCellAt(int x, int y) { return {y, FloorHalf(x + 1)}; }

bool OnMap(grid::CellPlace place) {
  return place.row >= 1 && place.row <= grid::kMapRows && place.column >= 1 &&
         place.column <= grid::kMapColumns;
}

void UndoOrRedo(grid::UndoKey asked) {
  std::vector<int> changed;
  const bool done = asked == grid::UndoKey::undo ? grid::undo_step(state.undo, state.map, changed)
                                                 : grid::redo_step(state.undo, state.map, changed);
  if (done) RedrawMap();
}

}  // namespace qzedit

// The process-wide state of QZEDIT: the sysop record, the Setup dialog and
// its pending visit to the map editor, the map editor's grid and page flag,
// and the random source. One object, so a test starts afresh with
// state = {}.
#pragma once

#include <memory>

#include "editor/random_source.h"
#include "editor/sysop_record.h"
#include "forms/forms.h"
#include "grid/terrain_grid.h"
#include "grid/undo_history.h"

namespace qzedit {

struct EditorState {
  // The record of QZ.SYS for the whole run; the Setup dialog copies the names
  // into it and back around a visit to the map editor.
  SysopRecordBytes SysopRecord = BlankSysopRecord();

  // The Setup form while it is loaded; a visit to the map editor discards it.
  std::unique_ptr<forms::Form> Setup;
  // Map Edit hides the form; the visit itself happens once the modal run has
  // returned, since the visit discards the form whose event is running.
  bool map_editor_visit_pending = false;

  // -1 while the map editor's help page (display page 0) is on view, 0 while
  // its map page (display page 1) is.
  int HelpPageShown = 0;
  // The map editor's TerrainGrid, filled afresh on each visit; the editor
  // reaches it through the 1-based view of map_cells.h.
  grid::TerrainGrid map;
  // The steps of the visit to undo and redo, begun afresh on each visit.
  grid::UndoHistory undo;
  // A save of the map failed and the sysop then said N: the run ends with
  // status 1, as the generator's does.
  bool map_save_given_up = false;

  RandomState random;
};

extern EditorState state;

}  // namespace qzedit

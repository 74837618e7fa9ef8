#include "editor/edit_loop.h"

#include "display/graphics_presenter.h"
#include "dos/ega_screen.h"
#include "editor/brushes.h"
#include "editor/globals.h"
#include "editor/map_cells.h"
#include "editor/map_editor.h"
#include "editor/map_key.h"
#include "editor/map_pointer.h"
#include "grid/terrain_grid.h"
#include "grid/undo_history.h"
#include "pc/colour_numbers.h"
#include "pc/keys.h"

namespace qzedit {

namespace {

using platform::colours::kBlack;
using platform::colours::kBlue;
using platform::colours::kYellow;
constexpr int kOff = 0;
constexpr int kStartRow = 75;
constexpr int kStartColumn = 75;
constexpr int kLandmassSize = 40;
// The window's close key when no editor wants its own.
using platform::keys::kEsc;

constexpr int kHome = kExtendedKey + 71;
constexpr int kUp = kExtendedKey + 72;
constexpr int kPgUp = kExtendedKey + 73;
constexpr int kLeft = kExtendedKey + 75;
constexpr int kRight = kExtendedKey + 77;
constexpr int kEnd = kExtendedKey + 79;
constexpr int kDown = kExtendedKey + 80;
constexpr int kPgDn = kExtendedKey + 81;

struct Cursor {
  int row;
  int column;
};

// Beside the DOS loop's cursor and draw mode: the mouse's stroke while its
// left button is held (the cell the pointer was last on, maybe off the
// map), and whether the next pass leaves the cursor's cell unpainted, as it
// does after undo and redo, which would otherwise paint over what they put
// back.
struct Extras {
  bool stroke = false;
  grid::CellPlace stroke_at{0, 0};
  bool skip_paint = false;
};

void Move(Cursor& cursor, int rows, int columns) {
  cursor.row += rows;
  cursor.column += columns;
}

void DrawCursorMark(const Cursor& cursor) {
  ega::pset(2 * cursor.column - 1, cursor.row, kYellow);
  ega::pset(2 * cursor.column, cursor.row, kYellow);
}

void ScrapMap() {
  DrawMapFrame();
  AllocateGrid(grid::kWater);
  RedrawMap();
}

// clang-format off
void ActOnKey(int key, Cursor& cursor, int& draw_mode) {
  switch (key) {
    case kUp:    Move(cursor, -1,  0); break;
    case kDown:  Move(cursor, +1,  0); break;
    case kLeft:  Move(cursor,  0, -1); break;
    case kRight: Move(cursor,  0, +1); break;
    case kHome:  Move(cursor, -1, -1); break;
    case kPgUp:  Move(cursor, -1, +1); break;
    case kPgDn:  Move(cursor, +1, +1); break;
    case kEnd:   Move(cursor, +1, -1); break;
    case 'W':    PaintRiver(cursor.row, cursor.column); break;
    case 'R':    PaintMountainRange(cursor.row, cursor.column); break;
    case 'L':    PaintLandmass(cursor.row, cursor.column, kLandmassSize); break;
    case 'S':    ScrapMap(); break;
    case '=':    draw_mode = grid::kSwamp; break;
    case 'M':    draw_mode = grid::kMountain; break;
    case '&':    draw_mode = grid::kForest; break;
    case '+':    draw_mode = grid::kLand; break;
    case '-':    draw_mode = grid::kWater; break;
    case ' ':    draw_mode = kOff; break;
    case '@':    CreateWorld(); break;
    case 'F':    PaintForest(cursor.row, cursor.column); break;
    default:     break;  // Q, and every key without a meaning
  }
}
// clang-format on

// While the map page is on view, a press of the left button on the map puts
// the cursor there, a move with it held takes the cursor along every map
// cell of the pointer's way, painting each in the draw mode, and the release
// ends the stroke; the cell the cursor rests on is painted by the next pass.
void ActOnMouse(const platform::MouseEvent& event, Cursor& cursor, int draw_mode, Extras& extras) {
  if (event.button != platform::kLeftButton) return;
  if (event.action == platform::MouseAction::release) extras.stroke = false;
  const bool map_shown = state.HelpPageShown == 0;
  const grid::CellPlace place = MapCellAt(event.x, event.y);
  if (event.action == platform::MouseAction::press && map_shown && OnMap(place)) {
    grid::begin_step(state.undo, state.map);
    extras.stroke = true;
    extras.stroke_at = place;
    cursor = {place.row, place.column};
  } else if (event.action == platform::MouseAction::move && map_shown && extras.stroke) {
    for (const grid::CellPlace& crossed : grid::cells_between(extras.stroke_at, place)) {
      if (!OnMap(crossed)) continue;
      cursor = {crossed.row, crossed.column};
      if (draw_mode != kOff) SetCell(cursor.row, cursor.column, draw_mode);
    }
    extras.stroke_at = place;
  }
}

// A key is one step to undo, with the painting of the pass after it; a
// stroke of the mouse is one step until its release.
void ActOnInput(const MapInput& input, Cursor& cursor, int& draw_mode, Extras& extras) {
  if (input.is_mouse) {
    ActOnMouse(input.mouse, cursor, draw_mode, extras);
    return;
  }
  if (extras.stroke) {
    extras.stroke = false;
    grid::end_step(state.undo, state.map);
  }
  const grid::UndoKey asked = grid::undo_key(input.key);
  if (asked != grid::UndoKey::none) {
    UndoOrRedo(asked);
    extras.skip_paint = true;
    return;
  }
  grid::begin_step(state.undo, state.map);
  ActOnKey(input.key, cursor, draw_mode);
}

// One pass of the loop; painting comes first, so a new mode paints at once
// and every move paints the cell the cursor arrives on.
int Pass(Cursor& cursor, int& draw_mode, Extras& extras) {
  if (draw_mode != kOff && !extras.skip_paint) SetCell(cursor.row, cursor.column, draw_mode);
  extras.skip_paint = false;
  if (!extras.stroke) grid::end_step(state.undo, state.map);
  DrawCursorMark(cursor);
  const MapInput input = ReadMapInput();
  PlotCell(cursor.row, cursor.column, CellCode(cursor.row, cursor.column));
  ActOnInput(input, cursor, draw_mode, extras);
  cursor.row = WrapCoord(cursor.row);
  cursor.column = WrapCoord(cursor.column);
  return input.is_mouse ? 0 : input.key;
}

}  // namespace

void EditLoop() {
  Cursor cursor{kStartRow, kStartColumn};
  int draw_mode = kOff;
  Extras extras;
  state.undo = {};
  // A closed window leaves as Q does, so the sysop is still asked to save.
  platform::set_window_close_key('Q');
  platform::set_mouse_reporting(true);
  ega::set_colours(kBlack, kBlue);
  for (int key = 0; key != 'Q';) key = Pass(cursor, draw_mode, extras);
  ega::set_colours(kBlack, kBlack);
  platform::set_mouse_reporting(false);
  platform::set_window_close_key(kEsc);
}

}  // namespace qzedit

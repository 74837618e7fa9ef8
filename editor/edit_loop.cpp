#include "editor/edit_loop.h"

#include "display/graphics_presenter.h"
#include "dos/ega_screen.h"
#include "editor/brushes.h"
#include "editor/map_cells.h"
#include "editor/map_editor.h"
#include "editor/map_key.h"
#include "grid/terrain_grid.h"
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

// One pass of the loop; painting comes first, so a new mode paints at once
// and every move paints the cell the cursor arrives on.
int Pass(Cursor& cursor, int& draw_mode) {
  if (draw_mode != kOff) SetCell(cursor.row, cursor.column, draw_mode);
  DrawCursorMark(cursor);
  const int key = ReadMapKey();
  PlotCell(cursor.row, cursor.column, CellCode(cursor.row, cursor.column));
  ActOnKey(key, cursor, draw_mode);
  cursor.row = WrapCoord(cursor.row);
  cursor.column = WrapCoord(cursor.column);
  return key;
}

}  // namespace

void EditLoop() {
  Cursor cursor{kStartRow, kStartColumn};
  int draw_mode = kOff;
  // A closed window leaves as Q does, so the sysop is still asked to save.
  platform::set_window_close_key('Q');
  ega::set_colours(kBlack, kBlue);
  for (int key = 0; key != 'Q';) key = Pass(cursor, draw_mode);
  ega::set_colours(kBlack, kBlack);
  platform::set_window_close_key(kEsc);
}

}  // namespace qzedit

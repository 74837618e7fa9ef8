#include "mapgen/ansi_editor.h"

#include "dos/console.h"
#include "dos/mouse.h"
#include "mapgen/ansi_view.h"
#include "mapgen/editor_input.h"
#include "mapgen/editor_keys.h"
#include "mapgen/globals.h"
#include "mapgen/screen_text.h"
#include "mapgen/tiles.h"
#include "mapgen/unread_map.h"

namespace mapgen {

namespace {

// clang-format off
constexpr PlacedText kEditorLegend[] = {
  {73,  7, kWhite,      "F1"},
  {73, 10, kWhite,      "F2"},
  {73, 11, kWhite,      "F3"},
  {73, 12, kWhite,      "F4"},
  {73, 13, kWhite,      "F5"},
  {73, 14, kWhite,      "F6"},
  {73, 16, kWhite,      "F7"},
  {73, 17, kWhite,      "F8"},
  {73, 19, kWhite,      "F9"},
  {73, 20, kWhite,      "ESC"},
  {76,  7, kWhite,      "MOVE"},
  {76, 10, kLightGreen, "FRST"},
  {76, 11, kLightBlue,  "SWMP"},
  {76, 12, kGreen,      "LAND"},
  {76, 13, kBlue,       "WATR"},
  {76, 14, kBrown,      "MNTN"},
  // The labels say which way the map slides: F7 ("Rght") brings columns
  // further left into view.
  {76, 16, kYellow,     "Rght"},
  {76, 17, kYellow,     "Left"},
  {76, 19, kWhite,      "SAVE"},
  {76, 20, kWhite,      " End"},
};
// clang-format on

// The question about a file that could not be read stands below the window,
// where the viewer's legend was, and goes once answered.
bool replace_allowed_below_window() {
  gotoxy(1, kWindowRows + 1);
  const bool allowed = text_replace_allowed();
  for (int row : {kWindowRows + 2, kWindowRows + 3}) {
    gotoxy(1, row);
    clreol();
  }
  return allowed;
}

// F9 writes only unsaved changes; a failed or declined write leaves them
// unsaved so the closing prompt still asks.
void save_changes() {
  if (qz.saved == 0 && !save_from_editor(replace_allowed_below_window)) return;
  qz.saved = 1;
}

void act_on_key(int key) {
  if (key >= kF1 && key <= kF6) {
    select_mode(key);
    return;
  }
  switch (key) {
    case kF7:
      scroll_left();
      ansi_scr_disp();
      break;
    case kF8:
      scroll_right();
      ansi_scr_disp();
      break;
    case kF9:
      save_changes();
      break;
    case kHome:
      qz.mode_selected = 'm';
      qz.cy = 1;
      break;
    case kEnd:
      qz.mode_selected = 'm';
      qz.cy = kWindowColumns;
      break;
    case kUp:
      if (qz.cx > 1) {
        --qz.cx;
        paint_at_cursor();
      }
      break;
    case kDown:
      if (qz.cx < kWindowRows) {
        ++qz.cx;
        paint_at_cursor();
      }
      break;
    case kLeft:
      if (qz.cy > 1) {
        --qz.cy;
        paint_at_cursor();
      }
      break;
    case kRight:
      if (qz.cy < kWindowColumns) {
        ++qz.cy;
        paint_at_cursor();
      }
      break;
    case kPgUp:
      scroll_up();
      ansi_scr_disp();
      break;
    case kPgDn:
      scroll_down();
      ansi_scr_disp();
      break;
    default:
      break;
  }
}

void draw_cursor_cell() {
  ansi_disp_tile(qz.cx, qz.cy, static_cast<int16_t>(qz.hx + qz.cx - 1),
                 static_cast<int16_t>(qz.hy + qz.cy - 1));
}

// A cell that undo or redo changed, where the window shows it.
void draw_grid_cell(int16_t row, int16_t column) {
  if (row < qz.hx || row >= qz.hx + kWindowRows || column < qz.hy ||
      column >= qz.hy + kWindowColumns) {
    return;
  }
  ansi_disp_tile(static_cast<int16_t>(row - qz.hx + 1), static_cast<int16_t>(column - qz.hy + 1),
                 row, column);
}

// The pointer's text cell is the cursor's place: screen row and column.
grid::CellPlace place_under(int column, int row) { return {row, column}; }

bool in_window(grid::CellPlace place) {
  return place.row >= 1 && place.row <= kWindowRows && place.column >= 1 &&
         place.column <= kWindowColumns;
}

void step_to(grid::CellPlace place) {
  qz.cx = static_cast<int16_t>(place.row);
  qz.cy = static_cast<int16_t>(place.column);
  paint_at_cursor();
  draw_cursor_cell();
}

constexpr PointerGeometry kWindowPointer{place_under, in_window, step_to};

// The wheel scrolls the window as PgUp and PgDn do; the rest is the
// pointer's.
void act_on_editor_mouse(const platform::MouseEvent& event) {
  if (event.action == platform::MouseAction::wheel_up) {
    act_on_key(kPgUp);
  } else if (event.action == platform::MouseAction::wheel_down) {
    act_on_key(kPgDn);
  } else {
    act_on_mouse(event, kWindowPointer);
  }
}

}  // namespace

void ansi_disp_mode(char mode) {
  write_at(74, 3, kLightGrey, "MODE");
  if (const EditMode* shown = find_mode(mode)) write_at(74, 4, shown->colour, shown->name);
  write_all(kEditorLegend);
}

void ansi_edit() {
  _setcursortype(kNormalCursor);
  gotoxy(1, 22);
  clreol();
  qz.cx = 1;
  qz.cy = 1;
  qz.mode_selected = 'm';
  platform::set_mouse_reporting(true);
  bool after_nul = false;  // the byte read next is a scan code
  for (;;) {
    ansi_disp_mode(qz.mode_selected);
    gotoxy(qz.cy, qz.cx);
    const EditorInput input = read_editor_input();
    if (input.is_mouse) {
      act_on_editor_mouse(input.mouse);
      continue;
    }
    const int key = input.key;
    if (key == kEsc) break;
    if (!act_on_undo_key(key, after_nul, draw_grid_cell)) {
      begin_key_step();
      act_on_key(key);
      end_key_step();
    }
    after_nul = key == 0 && !after_nul;
    draw_cursor_cell();
  }
  end_editor_steps();
  platform::set_mouse_reporting(false);
}

}  // namespace mapgen

#include "mapgen/vga_editor.h"

#include "dos/bgi.h"
#include "dos/mouse.h"
#include "mapgen/editor_input.h"
#include "mapgen/editor_keys.h"
#include "mapgen/globals.h"
#include "mapgen/screen_text.h"
#include "mapgen/tiles.h"
#include "mapgen/unread_map.h"
#include "mapgen/vga_view.h"
#include "pc/colour_numbers.h"

namespace mapgen {

namespace {

struct PanelText {
  int x;
  int y;
  int colour;
  const char* text;
};

// clang-format off
constexpr PanelText kPanel[] = {
  {500,  70, kWhite,      "F1"},
  {500, 100, kWhite,      "F2"},
  {500, 110, kWhite,      "F3"},
  {500, 120, kWhite,      "F4"},
  {500, 130, kWhite,      "F5"},
  {500, 140, kWhite,      "F6"},
  {500, 190, kWhite,      "F9"},
  {500, 200, kWhite,      "ESC"},
  {548,  70, kWhite,      "MOVE"},
  {548, 100, kLightGreen, "FRST"},
  {548, 110, kLightBlue,  "SWMP"},
  {548, 120, kGreen,      "LAND"},
  {548, 130, kBlue,       "WATR"},
  {548, 140, kBrown,      "MNTN"},
  {548, 190, kWhite,      "SAVE"},
  {548, 200, kWhite,      " End"},
  {490, 300, kYellow,     "Current Tile:"},
};
// clang-format on

using platform::colours::kBlack;
constexpr int16_t kLastRow = grid::kMapRows - 1;
constexpr int16_t kLastColumn = grid::kMapColumns - 1;

void draw_panel() {
  for (const PanelText& item : kPanel) {
    setcolor(item.colour);
    outtextxy(item.x, item.y, item.text);
  }
}

// F9 writes every time, changed or not; a failed or declined write leaves
// the changes unsaved so the closing prompt still asks.
void save() {
  if (save_from_editor(vga_replace_allowed)) qz.saved = 1;
}

// Home, End, PgUp and PgDn jump without painting.
void jump(int16_t& coordinate, int16_t to) {
  qz.mode_selected = 'm';
  coordinate = to;
}

void act_on_key(int key) {
  if (key >= kF1 && key <= kF6) {
    select_mode(key);
    return;
  }
  switch (key) {
    case kF9:
      save();
      break;
    case kHome:
      jump(qz.cy, 0);
      break;
    case kEnd:
      jump(qz.cy, kLastColumn);
      break;
    case kPgUp:
      jump(qz.cx, 0);
      break;
    case kPgDn:
      jump(qz.cx, kLastRow);
      break;
    case kUp:
      if (qz.cx > 0) {
        --qz.cx;
        paint_at_cursor();
      }
      break;
    case kDown:
      if (qz.cx < kLastRow) {
        ++qz.cx;
        paint_at_cursor();
      }
      break;
    case kLeft:
      if (qz.cy > 0) {
        --qz.cy;
        paint_at_cursor();
      }
      break;
    case kRight:
      if (qz.cy < kLastColumn) {
        ++qz.cy;
        paint_at_cursor();
      }
      break;
    default:
      break;
  }
}

// A cell that undo or redo changed. One that is no longer set shows the
// water blue the whole grid started in, with nothing painted over it.
void draw_grid_cell(int16_t row, int16_t column) {
  if (has_colour(qz.map.at(row, column))) {
    vga_disp_tile(row, column);
    return;
  }
  set_corn(column * box_size, row * box_size, column * box_size + box_size - 1,
           row * box_size + box_size - 1);
  setfillstyle(SOLID_FILL, kBlue);
  setcolor(kBlue);
  fillpoly(4, corn.data());
}

// The pointer's pixel lies in the cell of its 3 x 3 square.
int cell_of_pixel(int pixel) { return pixel >= 0 ? pixel / box_size : (pixel + 1) / box_size - 1; }

grid::CellPlace place_under(int x, int y) { return {cell_of_pixel(y), cell_of_pixel(x)}; }

bool on_grid(grid::CellPlace place) {
  return place.row >= 0 && place.row <= kLastRow && place.column >= 0 &&
         place.column <= kLastColumn;
}

// As an arrow key: the cell left behind is drawn again (which wipes the box
// there), the cell entered is painted and drawn; the box is drawn once the
// event is done.
void step_to(grid::CellPlace place) {
  const int16_t previous_x = qz.cx;
  const int16_t previous_y = qz.cy;
  qz.cx = static_cast<int16_t>(place.row);
  qz.cy = static_cast<int16_t>(place.column);
  paint_at_cursor();
  vga_disp_tile(previous_x, previous_y);
  vga_disp_tile(qz.cx, qz.cy);
}

constexpr PointerGeometry kGridPointer{place_under, on_grid, step_to};

}  // namespace

void vga_box(int16_t px, int16_t py) {
  setcolor(kWhite);
  rectangle(py * box_size, px * box_size, py * box_size + box_size - 1,
            px * box_size + box_size - 1);
}

// Leaves a solid black fill and the mode's colour in force; the swatch of a
// colourless cell is drawn with them.
void vga_disp_mode(char mode) {
  setfillstyle(EMPTY_FILL, kWhite);
  setcolor(kWhite);
  outtextxy(500, 30, "Mode:");
  setfillstyle(SOLID_FILL, kBlack);
  setcolor(kBlack);
  set_corn(548, 30, 580, 38);
  fillpoly(4, corn.data());
  if (const EditMode* shown = find_mode(mode)) {
    setcolor(shown->colour);
    outtextxy(548, 30, shown->name);
  }
}

void vga_enlarge(int16_t px, int16_t py) {
  set_corn(520, 330, 540, 350);
  const grid::TerrainCode code = qz.map.at(px, py);
  if (has_colour(code)) {
    setfillstyle(SOLID_FILL, code);
    setcolor(code);
  }
  fillpoly(4, corn.data());
}

void vga_edit() {
  draw_panel();
  vga_disp_mode('m');
  vga_box(0, 0);
  qz.cx = 0;
  qz.cy = 0;
  qz.mode_selected = 'm';
  platform::set_mouse_reporting(true);
  bool after_nul = false;  // the byte read next is a scan code
  for (;;) {
    vga_enlarge(qz.cx, qz.cy);
    const EditorInput input = read_editor_input();
    if (!input.is_mouse && input.key == kEsc) break;
    const int16_t previous_x = qz.cx;
    const int16_t previous_y = qz.cy;
    if (input.is_mouse) {
      act_on_mouse(input.mouse, kGridPointer);
    } else if (!act_on_undo_key(input.key, after_nul, draw_grid_cell)) {
      begin_key_step();
      act_on_key(input.key);
      end_key_step();
    }
    if (!input.is_mouse) after_nul = input.key == 0 && !after_nul;
    // Redrawing the cell left behind also wipes the box there; a colourless
    // cell is not redrawn, so the box stays on it.
    vga_disp_tile(previous_x, previous_y);
    vga_disp_tile(qz.cx, qz.cy);
    vga_box(qz.cx, qz.cy);
    vga_disp_mode(qz.mode_selected);
  }
  end_editor_steps();
  platform::set_mouse_reporting(false);
}

}  // namespace mapgen

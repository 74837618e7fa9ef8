#include "mapgen/vga_editor.h"

#include "dos/bgi.h"
#include "dos/keyboard.h"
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
  for (;;) {
    vga_enlarge(qz.cx, qz.cy);
    const int key = getch();
    if (key == kEsc) return;
    const int16_t previous_x = qz.cx;
    const int16_t previous_y = qz.cy;
    act_on_key(key);
    // Redrawing the cell left behind also wipes the box there; a colourless
    // cell is not redrawn, so the box stays on it.
    vga_disp_tile(previous_x, previous_y);
    vga_disp_tile(qz.cx, qz.cy);
    vga_box(qz.cx, qz.cy);
    vga_disp_mode(qz.mode_selected);
  }
}

}  // namespace mapgen

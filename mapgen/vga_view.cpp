#include "mapgen/vga_view.h"

#include "display/graphics_presenter.h"
#include "dos/bgi.h"
#include "mapgen/globals.h"
#include "mapgen/screen_text.h"
#include "mapgen/whole_key.h"
#include "pc/keys.h"

namespace mapgen {

std::array<int, 8> corn{};

namespace {

constexpr int kGridPixels = grid::kMapColumns * box_size;  // 450
using platform::keys::kEsc;

// The linked-in driver, whatever adapter detection reports, then the
// 640 x 480 mode on a black background.
void start_graphics() {
  int graphdriver = 0;
  int graphmode = 0;
  registerbgidriver(EGAVGA_driver);
  detectgraph(&graphdriver, &graphmode);
  initgraph(&graphdriver, &graphmode, "");
  setgraphmode(VGAHI);
  setbkcolor(0);
}

}  // namespace

void set_corn(int left, int top, int right, int bottom) {
  corn = {left, top, right, top, right, bottom, left, bottom};
}

bool has_colour(grid::TerrainCode code) {
  switch (code) {
    case grid::kWater:
    case grid::kLand:
    case grid::kMountain:
    case grid::kSwamp:
    case grid::kForest:
      return true;
    default:
      return false;
  }
}

void vga_disp_tile(int16_t px, int16_t py) {
  set_corn(py * box_size, px * box_size, py * box_size + box_size - 1,
           px * box_size + box_size - 1);
  const grid::TerrainCode code = qz.map.at(px, py);
  if (!has_colour(code)) return;
  setfillstyle(SOLID_FILL, code);
  setcolor(code);
  fillpoly(4, corn.data());
}

void draw_whole_grid() {
  set_corn(0, 0, kGridPixels - 1, kGridPixels - 1);
  setfillstyle(SOLID_FILL, kBlue);
  setcolor(kBlue);
  fillpoly(4, corn.data());
  for (int16_t row = 0; row < grid::kMapRows; ++row) {
    for (int16_t column = 0; column < grid::kMapColumns; ++column) {
      if (qz.map.at(row, column) != grid::kWater) vga_disp_tile(row, column);
    }
  }
}

void vga_disp_map() {
  // Closing the window ends the view, or the editor after it, like Esc.
  platform::set_window_close_key(kEsc);
  start_graphics();
  draw_whole_grid();
  setfillstyle(EMPTY_FILL, kWhite);
  setcolor(kWhite);
  if (qz.edit) return;
  outtextxy(200, 460, "Press a key to end");
  // The whole key: a scan code left over would answer the closing question.
  read_whole_key();
  cleardevice();
  closegraph();
}

}  // namespace mapgen

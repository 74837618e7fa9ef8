#include "mapgen/ansi_view.h"

#include <algorithm>
#include <cctype>

#include "dos/console.h"
#include "dos/mouse.h"
#include "mapgen/editor_input.h"
#include "mapgen/globals.h"
#include "mapgen/screen_text.h"

namespace mapgen {

namespace {

struct Glyph {
  grid::TerrainCode code;
  int character;
  int colour;
};

// clang-format off
constexpr Glyph kGlyphs[] = {
  {grid::kNone,     '.', kLightGrey},
  {grid::kWater,    '~', kBlue},
  {grid::kLand,     '+', kGreen},
  {grid::kMountain, '^', kBrown},
  {grid::kSwamp,    '=', kLightBlue},
  {grid::kForest,   157, kLightGreen},  // code page 437: a tree-like yen sign
};

struct LegendPiece {
  int colour;
  const char* text;
};

// Capitals name the keys: Left, Right, Up, Down, Quit.
constexpr LegendPiece kViewerLegend[] = {
  {kYellow, "L"}, {kBrown, "eft     "},
  {kYellow, "R"}, {kBrown, "ight    "},
  {kYellow, "U"}, {kBrown, "p       "},
  {kYellow, "D"}, {kBrown, "own     "},
  {kYellow, "Q"}, {kBrown, "uit"},
};
// clang-format on

const Glyph* find_glyph(grid::TerrainCode code) {
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.code == code) return &glyph;
  }
  return nullptr;
}

void show_viewer_legend() {
  gotoxy(21, 22);
  for (const LegendPiece& piece : kViewerLegend) {
    textcolor(piece.colour);
    cputs(piece.text);
  }
}

// The key a turn of the wheel stands for: up scrolls as U, down as D; 0 for
// any other mouse event.
int wheel_key(const platform::MouseEvent& event) {
  if (event.action == platform::MouseAction::wheel_up) return 'U';
  if (event.action == platform::MouseAction::wheel_down) return 'D';
  return 0;
}

// The next key, upper-cased, or the key the wheel stands for.
int read_viewer_key() {
  for (;;) {
    const EditorInput input = read_editor_input();
    if (!input.is_mouse) return std::toupper(input.key);
    if (int key = wheel_key(input.mouse)) return key;
  }
}

}  // namespace

void ansi_disp_tile(int16_t px, int16_t py, int16_t xs, int16_t ys) {
  gotoxy(py, px);
  const Glyph* glyph = find_glyph(qz.map.at(xs, ys));
  if (!glyph) return;  // an unknown code leaves the screen as it was
  textcolor(glyph->colour);
  putch(glyph->character);
}

void ansi_scr_disp() {
  for (int32_t row = qz.hx; row < qz.hx + kWindowRows && row < grid::kMapRows; ++row) {
    for (int32_t column = qz.hy; column < qz.hy + kWindowColumns && column < grid::kMapColumns;
         ++column) {
      ansi_disp_tile(static_cast<int16_t>(row - qz.hx + 1),
                     static_cast<int16_t>(column - qz.hy + 1), static_cast<int16_t>(row),
                     static_cast<int16_t>(column));
    }
  }
}

void scroll_up() { qz.hx = std::max<int32_t>(qz.hx - kRowScroll, 0); }
void scroll_down() { qz.hx = std::min<int32_t>(qz.hx + kRowScroll, kLastWindowRow); }
void scroll_left() { qz.hy = std::max<int32_t>(qz.hy - kColumnScroll, 0); }
void scroll_right() { qz.hy = std::min<int32_t>(qz.hy + kColumnScroll, kLastWindowColumn); }

void ansi_view() {
  show_viewer_legend();
  qz.hx = 0;
  qz.hy = 0;
  ansi_scr_disp();
  platform::set_mouse_reporting(true);
  for (;;) {
    // Each byte counts by itself, so an extended key acts as the letter of
    // its scan code: PgDn (81, 'Q') ends the viewer.
    int key = read_viewer_key();
    switch (key) {
      case 'U':
        scroll_up();
        break;
      case 'D':
        scroll_down();
        break;
      case 'L':
        scroll_left();
        break;
      case 'R':
        scroll_right();
        break;
      case 'Q':
        platform::set_mouse_reporting(false);
        return;
      default:
        break;
    }
    ansi_scr_disp();
  }
}

}  // namespace mapgen

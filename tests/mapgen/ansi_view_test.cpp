#include "mapgen/ansi_view.h"

#include <gtest/gtest.h>

#include <string>

#include "dos/console.h"
#include "grid/map_file.h"
#include "mapgen/globals.h"
#include "mapgen/status_screen.h"
#include "session/headless_presenter.h"
#include "test_support.h"

namespace {

using mapgen::qz;
using mapgen_test::colour_at;
using mapgen_test::MapgenTest;
using mapgen_test::screen_text;

struct ScrollCase {
  std::string keys;  // ends with the key that quits
  int32_t hx;
  int32_t hy;
};

// clang-format off
const ScrollCase kScrollCases[] = {
  {"Q",           0,   0},
  {"DQ",         19,   0},
  {"DDDDDDQ",   114,   0},
  {"DDDDDDDQ",  130,   0},
  {"DDDDDDDDDQ", 130,  0},
  {"DDDDDDDUQ", 111,   0},
  {"UQ",          0,   0},
  {"RQ",          0,  30},
  {"RRQ",         0,  60},
  {"RRRQ",        0,  80},
  {"RRRLQ",       0,  50},
  {"LQ",          0,   0},
  {"durlq",       0,   0},
  {"ddrq",       38,  30},
  {"xZ?\x01Q",    0,   0},
  // An extended key's scan code acts as the letter of the same code: PgDn
  // (0, 81 = 'Q') ends the viewer.
  {std::string("D\0Q", 3), 19, 0},
};
// clang-format on

class ViewerScrolling : public MapgenTest, public ::testing::WithParamInterface<ScrollCase> {};

TEST_P(ViewerScrolling, KeepsTheWindowInsideTheGrid) {
  mapgen_test::queue_text(GetParam().keys);
  mapgen::disp_map();
  EXPECT_EQ(qz.hx, GetParam().hx);
  EXPECT_EQ(qz.hy, GetParam().hy);
}

INSTANTIATE_TEST_SUITE_P(Keys, ViewerScrolling, ::testing::ValuesIn(kScrollCases));

class ViewerTest : public MapgenTest {};

TEST_F(ViewerTest, DrawsEachTerrainInItsGlyphAndColour) {
  const grid::TerrainCode codes[] = {0, 1, 2, 6, 9, 10};
  for (int i = 0; i < 6; ++i) qz.map.at(0, i) = codes[i];
  mapgen::ansi_scr_disp();
  EXPECT_EQ(screen_text(1, 1, 6), ".~+^=\x9D");
  const int colours[] = {7, 1, 2, 6, 9, 10};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(colour_at(1 + i, 1), colours[i]);
}

TEST_F(ViewerTest, UnknownCodeLeavesTheScreenAsItWas) {
  gotoxy(3, 2);
  putch('X');
  qz.map.at(1, 2) = 42;
  mapgen::ansi_scr_disp();
  EXPECT_EQ(screen_text(1, 2, 4), "..X.");
}

// Row 0 holds the bytes 0 to 149, row 1 the bytes 150 to 255: only the six
// codes of the glyph table are drawn.
TEST_F(ViewerTest, EveryByteOfALoadedFileIsDrawnByItsCode) {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  mapgen_test::write_file("MAPFILE.GEN", bytes);
  grid::load_map(qz.map);
  mapgen::ansi_scr_disp();
  EXPECT_EQ(screen_text(1, 1, 12), ".~+   ^  =\x9D ");
  EXPECT_EQ(screen_text(1, 1, 70).find_first_not_of(' ', 11), std::string::npos);
  EXPECT_EQ(screen_text(1, 2, 70), std::string(70, ' '));
}

TEST_F(ViewerTest, WindowCoversRows1To20AndColumns1To70) {
  qz.map.cells.fill(grid::kWater);
  mapgen::ansi_scr_disp();
  EXPECT_EQ(screen_text(1, 20, 71), std::string(70, '~') + " ");
  EXPECT_EQ(screen_text(1, 21, 1), " ");
}

TEST_F(ViewerTest, LastScrollShowsTheGridCorner) {
  qz.map.at(149, 149) = grid::kMountain;
  qz.map.at(130, 80) = grid::kSwamp;
  std::string corner, origin;
  platform::use_headless_display([&](const platform::TextScreen&, platform::KeyQueue& keys) {
    corner = screen_text(70, 20, 1);
    origin = screen_text(1, 1, 1);
    keys.push_byte('Q');
  });
  mapgen_test::queue_text("DDDDDDDRRR");
  mapgen::disp_map();
  EXPECT_EQ(corner, "^");
  EXPECT_EQ(origin, "=");
}

TEST_F(ViewerTest, ShowsTheKeyLegendInRow22) {
  mapgen_test::queue_text("Q");
  mapgen::disp_map();
  EXPECT_EQ(mapgen_test::screen_row(22),
            std::string(20, ' ') + "Left     Right    Up       Down     Quit");
  for (int column : {21, 30, 39, 48, 57}) EXPECT_EQ(colour_at(column, 22), 14);
  for (int column : {22, 31, 40, 49, 58}) EXPECT_EQ(colour_at(column, 22), 6);
}

}  // namespace

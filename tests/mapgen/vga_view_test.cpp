#include "mapgen/vga_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/graphics_presenter.h"
#include "grid/map_file.h"
#include "mapgen/status_screen.h"
#include "pc/key_queue.h"
#include "session/headless_presenter.h"
#include "vga_pixels.h"
#include "vga_test_support.h"

namespace {

using mapgen::qz;
using mapgen_test::cell_pixels;
using mapgen_test::pixel;
using mapgen_test::queue_keys;
using mapgen_test::solid_cell;
using mapgen_test::VgaTest;
using platform::graphics_adapter;
using platform::VideoMode;

struct CellCase {
  int column;  // in row 0
  grid::TerrainCode code;
  int colour;
};

// clang-format off
const CellCase kCells[] = {
  {0,  1,    1},  // water: the square itself
  {1,  2,    2},
  {2,  6,    6},
  {3,  9,    9},
  {4,  10,  10},
  {5,  0,    1},  // codes without colour stay blue
  {6,  3,    1},
  {7,  7,    1},
  {8,  11,   1},
  {9,  -56,  1},  // a raw byte 200 from the file
  {149, 10, 10},
};
// clang-format on

TEST_F(VgaTest, WholeGridIsAWaterSquareWithEveryColouredCellOnIt) {
  for (const CellCase& cell : kCells) qz.map.at(0, cell.column) = cell.code;
  qz.map.at(149, 149) = grid::kMountain;
  qz.edit = 1;
  mapgen::disp_map();
  const platform::GraphicsAdapter& adapter = graphics_adapter();
  ASSERT_EQ(adapter.mode, VideoMode::vga_640x480);
  EXPECT_EQ(adapter.width, 640);
  EXPECT_EQ(adapter.height, 480);
  EXPECT_EQ(adapter.background, 0);
  for (const CellCase& cell : kCells) {
    EXPECT_EQ(cell_pixels(0, cell.column), solid_cell(cell.colour)) << "code " << int(cell.code);
  }
  EXPECT_EQ(cell_pixels(149, 149), solid_cell(6));
  EXPECT_EQ(cell_pixels(75, 75), solid_cell(1));
  EXPECT_EQ(pixel(449, 0), 10) << "column 149 of row 0 is forest";
  EXPECT_EQ(pixel(0, 449), 1);
  EXPECT_EQ(pixel(450, 0), 0);
  EXPECT_EQ(pixel(0, 450), 0);
  EXPECT_EQ(pixel(450, 450), 0);
}

// Row 0 holds the bytes 0 to 149, row 1 the bytes 150 to 255.
TEST_F(VgaTest, EveryByteOfALoadedFileIsDrawnByItsCode) {
  std::string bytes;
  for (int byte = 0; byte < 256; ++byte) bytes += static_cast<char>(byte);
  mapgen_test::write_file("MAPFILE.GEN", bytes);
  grid::load_map(qz.map);
  qz.edit = 1;
  mapgen::disp_map();
  for (int byte = 0; byte < 256; ++byte) {
    const bool terrain = byte == 1 || byte == 2 || byte == 6 || byte == 9 || byte == 10;
    EXPECT_EQ(cell_pixels(byte / 150, byte % 150), solid_cell(terrain ? byte : 1))
        << "byte " << byte;
  }
}

TEST_F(VgaTest, EmptyGridIsOneBlueSquare) {
  qz.edit = 1;
  mapgen::disp_map();
  int blue = 0;
  int elsewhere = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      if (pixel(x, y) == 1 && x < 450 && y < 450) ++blue;
      if (pixel(x, y) != 0 && (x >= 450 || y >= 450)) ++elsewhere;
    }
  }
  EXPECT_EQ(blue, 450 * 450);
  EXPECT_EQ(elsewhere, 0);
}

TEST_F(VgaTest, WithTheEditSwitchGraphicsStayOnWithoutWaiting) {
  qz.edit = 1;
  mapgen::disp_map();  // the headless display throws if a key is awaited
  EXPECT_EQ(graphics_adapter().mode, VideoMode::vga_640x480);
  EXPECT_EQ(pixel(200, 460), 0) << "no \"Press a key to end\"";
  EXPECT_EQ(platform::window_close_key(), 27);
}

struct EndingKey {
  const char* name;
  std::vector<int> bytes;
};

// clang-format off
const EndingKey kEndingKeys[] = {
  {"letter", {'x'}},
  {"escape", {27}},
  {"arrow",  {0, 72}},
  {"f9",     {0, 67}},
};
// clang-format on

class ViewEnds : public VgaTest, public ::testing::WithParamInterface<EndingKey> {};

TEST_P(ViewEnds, OnAnyWholeKeyAndReturnsToText) {
  std::string prompt;
  VideoMode mode_while_waiting = VideoMode::text;
  platform::use_headless_display([&](const platform::TextScreen&, platform::KeyQueue& keys) {
    mode_while_waiting = graphics_adapter().mode;
    prompt = mapgen_test::text_mismatch(200, 460, "Press a key to end", 15);
    for (int byte : GetParam().bytes) keys.push_byte(static_cast<uint8_t>(byte));
  });
  qz.map.at(0, 0) = grid::kForest;
  mapgen::disp_map();
  EXPECT_EQ(mode_while_waiting, VideoMode::vga_640x480);
  EXPECT_EQ(prompt, "");
  EXPECT_EQ(graphics_adapter().mode, VideoMode::text);
  EXPECT_TRUE(platform::key_queue().empty()) << "nothing is left over for the closing prompt";
}

INSTANTIATE_TEST_SUITE_P(Keys, ViewEnds, ::testing::ValuesIn(kEndingKeys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VgaTest, ALoneZeroByteEndsTheViewWithoutWaitingForMore) {
  queue_keys({0});
  mapgen::disp_map();
  EXPECT_EQ(graphics_adapter().mode, VideoMode::text);
}

}  // namespace

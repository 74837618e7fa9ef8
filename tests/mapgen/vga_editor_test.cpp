#include "mapgen/vga_editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor_key_scripts.h"
#include "mapgen/status_screen.h"
#include "mapgen/vga_view.h"
#include "pc/key_queue.h"
#include "session/headless_presenter.h"
#include "vga_pixels.h"
#include "vga_test_support.h"

namespace {

using mapgen::qz;
using namespace mapgen_test::keys;
using mapgen_test::boxed_cell;
using mapgen_test::cell_pixels;
using mapgen_test::pixel;
using mapgen_test::read_file;
using mapgen_test::solid_cell;
using mapgen_test::text_mismatch;
using mapgen_test::keys::queue_drag;

std::string map_bytes() {
  return std::string(reinterpret_cast<const char*>(qz.map.cells.data()), qz.map.cells.size());
}

class VgaEditorTest : public mapgen_test::VgaTest {
 protected:
  // Draws the grid as disp_map does with the edit switch, then edits with
  // the keys and a closing Esc.
  void edit(const std::vector<int>& keys) {
    show_grid();
    queue(keys);
    platform::key_queue().push_byte(kEsc);
    mapgen::vga_edit();
  }

  // For tests that look at the picture while the editor waits: the source
  // must end with Esc.
  void show_grid(platform::HeadlessPresenter::KeySource source = {}) {
    platform::use_headless_display(std::move(source));
    qz.edit = 1;
    mapgen::disp_map();
  }
};

struct KeyCase {
  const char* name;
  std::vector<int> keys;
  int16_t cx, cy;
  char mode;
};

// clang-format off
const KeyCase kKeyCases[] = {
  {"nothing",             {},                              0,   0,   'm'},
  {"down",                ext({kDown}),                    1,   0,   'm'},
  {"up_at_edge",          ext({kUp}),                      0,   0,   'm'},
  {"left_at_edge",        ext({kLeft}),                    0,   0,   'm'},
  {"right_three",         ext({kRight, kRight, kRight}),   0,   3,   'm'},
  {"left_back",           ext({kRight, kRight, kLeft}),    0,   1,   'm'},
  {"up_back",             ext({kDown, kDown, kUp}),        1,   0,   'm'},
  {"capital_P_is_down",   {'P'},                           1,   0,   'm'},
  {"end",                 ext({kEnd}),                     0, 149,   'm'},
  {"right_at_149",        ext({kEnd, kRight}),             0, 149,   'm'},
  {"home",                ext({kEnd, kDown, kHome}),       1,   0,   'm'},
  {"pgdn",                ext({kPgDn}),                  149,   0,   'm'},
  {"down_at_149",         ext({kPgDn, kDown}),           149,   0,   'm'},
  {"pgup",                ext({kPgDn, kRight, kPgUp}),     0,   1,   'm'},
  {"end_switches_to_move",  ext({kF2, kEnd}),              0, 149,   'm'},
  {"home_switches_to_move", ext({kF3, kRight, kHome}),     0,   0,   'm'},
  {"pgdn_switches_to_move", ext({kF4, kPgDn}),           149,   0,   'm'},
  {"pgup_switches_to_move", ext({kF5, kDown, kPgUp}),      0,   0,   'm'},
  {"f7_f8_nothing",       ext({kDown, kF7, kF8}),          1,   0,   'm'},
  {"f7_f8_keep_the_mode", ext({kF6, kF7, kF8}),            0,   0,   'h'},
  {"f2_forest",           ext({kF2}),                      0,   0,   'f'},
  {"f3_swamp",            ext({kF3}),                      0,   0,   's'},
  {"f4_land",             ext({kF4}),                      0,   0,   'l'},
  {"f5_water",            ext({kF5}),                      0,   0,   'w'},
  {"f6_mountain",         ext({kF6}),                      0,   0,   'h'},
  {"f1_back_to_move",     ext({kF4, kF1}),                 0,   0,   'm'},
};
// clang-format on

class VgaEditorKeys : public VgaEditorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(VgaEditorKeys, MoveTheCursorAndSetTheMode) {
  const KeyCase& expected = GetParam();
  edit(expected.keys);
  EXPECT_EQ(qz.cx, expected.cx);
  EXPECT_EQ(qz.cy, expected.cy);
  EXPECT_EQ(qz.mode_selected, expected.mode);
}

INSTANTIATE_TEST_SUITE_P(Keys, VgaEditorKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VgaEditorTest, PaintsTheCellUnderTheCursorAndEveryCellEnteredButNotJumps) {
  edit(ext({kF2, kRight, kDown, kEnd, kDown, kF5, kPgDn, kF6, kLeft}));
  EXPECT_EQ(qz.map.at(0, 0), grid::kForest);
  EXPECT_EQ(qz.map.at(0, 1), grid::kForest);
  EXPECT_EQ(qz.map.at(1, 1), grid::kForest);
  EXPECT_EQ(qz.map.at(1, 149), grid::kNone) << "End jumped in MOVE";
  EXPECT_EQ(qz.map.at(2, 149), grid::kWater) << "Down moved in MOVE, F5 painted at once";
  EXPECT_EQ(qz.map.at(149, 149), grid::kMountain);
  EXPECT_EQ(qz.map.at(149, 148), grid::kMountain);
  EXPECT_EQ(std::count(qz.map.cells.begin(), qz.map.cells.end(), grid::kNone), grid::kMapCells - 6);
  EXPECT_EQ(qz.saved, 0);
  EXPECT_EQ(cell_pixels(0, 0), solid_cell(10));
  EXPECT_EQ(cell_pixels(149, 149), solid_cell(6));
}

TEST_F(VgaEditorTest, F7F8AndUnknownBytesChangeNothing) {
  qz.map.cells.fill(grid::kLand);
  edit(ext({kF7, kF8, 68}) + std::vector<int>{'a', 'm', 0});
  EXPECT_EQ(qz.saved, 1);
  EXPECT_EQ(std::count(qz.map.cells.begin(), qz.map.cells.end(), grid::kLand), grid::kMapCells);
  EXPECT_FALSE(std::filesystem::exists("MAPFILE.GEN"));
}

TEST_F(VgaEditorTest, PaintingTheSameCodeStillMarksTheMapUnsaved) {
  qz.map.cells.fill(grid::kSwamp);
  edit(ext({kF3}));
  EXPECT_EQ(qz.saved, 0);
}

TEST_F(VgaEditorTest, TheCursorBoxIsWhiteWithTheCellColourInTheCentre) {
  qz.map.cells.fill(grid::kLand);
  std::vector<std::string> first_cell;
  show_grid([&](const platform::TextScreen&, platform::KeyQueue& keys) {
    first_cell.push_back(cell_pixels(0, 0));
    if (first_cell.size() == 1)
      keys.push_extended(kRight);
    else
      keys.push_byte(kEsc);
  });
  mapgen::vga_edit();
  EXPECT_EQ(first_cell, (std::vector<std::string>{boxed_cell(15, 2), solid_cell(2)}))
      << "the box is drawn at once and wiped when the cursor leaves";
  EXPECT_EQ(cell_pixels(0, 1), boxed_cell(15, 2));
  EXPECT_EQ(cell_pixels(0, 2), solid_cell(2));
}

TEST_F(VgaEditorTest, TheBoxStaysOnColourlessCellsItHasVisited) {
  qz.map.at(1, 2) = grid::kForest;
  edit(ext({kRight, kRight, kDown, kDown}));
  EXPECT_EQ(cell_pixels(0, 0), boxed_cell(15, 1));
  EXPECT_EQ(cell_pixels(0, 1), boxed_cell(15, 1));
  EXPECT_EQ(cell_pixels(0, 2), boxed_cell(15, 1));
  EXPECT_EQ(cell_pixels(1, 2), solid_cell(10)) << "a coloured cell is redrawn";
  EXPECT_EQ(cell_pixels(2, 2), boxed_cell(15, 1));
  EXPECT_EQ(cell_pixels(0, 3), solid_cell(1));
}

// The swatch's pixels: its outline and its inside.
struct Swatch {
  int outline;
  int inside;
  friend bool operator==(const Swatch&, const Swatch&) = default;
};

std::ostream& operator<<(std::ostream& out, const Swatch& swatch) {
  return out << "outline " << swatch.outline << ", inside " << swatch.inside;
}

// One colour for each, or -1 where the pixels differ.
Swatch swatch_on_screen() {
  auto same = [](int left, int top, int right, int bottom, bool border) {
    int colour = pixel(left, top);
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x) {
        bool on_border = x == left || x == right || y == top || y == bottom;
        if (on_border == border && pixel(x, y) != colour) return -1;
      }
    }
    return colour;
  };
  return {same(520, 330, 540, 350, true), same(521, 331, 539, 349, false)};
}

struct SwatchCase {
  const char* name;
  char mode;
  grid::TerrainCode code;
  Swatch swatch;
};

// clang-format off
const SwatchCase kSwatchCases[] = {
  {"land",                   'm', 2,   {2,  2}},
  {"water",                  'm', 1,   {1,  1}},
  {"forest_in_swamp_mode",   's', 10,  {10, 10}},
  {"none_in_move_mode",      'm', 0,   {15, 0}},
  {"unknown_in_swamp_mode",  's', 7,   {9,  0}},
  {"raw_byte_in_mntn_mode",  'h', -56, {6,  0}},
  {"unknown_mode_letter",    'z', 0,   {0,  0}},
};
// clang-format on

class SwatchRules : public VgaEditorTest, public ::testing::WithParamInterface<SwatchCase> {};

TEST_P(SwatchRules, ColourOrTheModeDisplaysLeftovers) {
  qz.map.at(3, 4) = GetParam().code;
  show_grid();
  mapgen::vga_disp_mode(GetParam().mode);
  mapgen::vga_enlarge(3, 4);
  EXPECT_EQ(swatch_on_screen(), GetParam().swatch);
  EXPECT_EQ(pixel(519, 340), 0);
  EXPECT_EQ(pixel(541, 340), 0);
  EXPECT_EQ(pixel(530, 329), 0);
  EXPECT_EQ(pixel(530, 351), 0);
}

INSTANTIATE_TEST_SUITE_P(Cells, SwatchRules, ::testing::ValuesIn(kSwatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VgaEditorTest, PaintingShowsInTheSwatchOnTheNextPass) {
  std::vector<Swatch> swatches;
  show_grid([&](const platform::TextScreen&, platform::KeyQueue& keys) {
    swatches.push_back(swatch_on_screen());
    if (swatches.size() == 1)
      keys.push_extended(kF2);
    else if (swatches.size() == 2)
      keys.push_extended(kF1);
    else
      keys.push_byte(kEsc);
  });
  mapgen::vga_edit();
  EXPECT_EQ(swatches, (std::vector<Swatch>{{15, 0}, {10, 10}, {10, 10}}));
}

struct PanelCase {
  int x, y;
  const char* text;
  int colour;
};

// clang-format off
const PanelCase kPanel[] = {
  {500,  70, "F1",   15}, {548,  70, "MOVE", 15},
  {500, 100, "F2",   15}, {548, 100, "FRST", 10},
  {500, 110, "F3",   15}, {548, 110, "SWMP",  9},
  {500, 120, "F4",   15}, {548, 120, "LAND",  2},
  {500, 130, "F5",   15}, {548, 130, "WATR",  1},
  {500, 140, "F6",   15}, {548, 140, "MNTN",  6},
  {500, 190, "F9",   15}, {548, 190, "SAVE", 15},
  {500, 200, "ESC",  15}, {548, 200, " End", 15},
  {490, 300, "Current Tile:", 14},
  {500,  30, "Mode:", 15},
};
// clang-format on

TEST_F(VgaEditorTest, PanelTextsStandAtTheirPixelsInTheirColours) {
  edit({});
  for (const PanelCase& item : kPanel) {
    EXPECT_EQ(text_mismatch(item.x, item.y, item.text, item.colour), "");
  }
  EXPECT_EQ(text_mismatch(548, 30, "Move", 15), "");
}

TEST_F(VgaEditorTest, ModeNameFollowsTheModeAndTheOldOneIsBlanked) {
  const int keys[] = {kF2, kF3, kF4, kF5, kF6, kF1};
  struct Name {
    const char* text;
    int colour;
  };
  const Name names[] = {{"Move", 15}, {"Frst", 10}, {"Swmp", 9}, {"Land", 2},
                        {"Watr", 1},  {"Mntn", 6},  {"Move", 15}};
  std::vector<std::string> mismatches;
  size_t pass = 0;
  show_grid([&](const platform::TextScreen&, platform::KeyQueue& queue) {
    mismatches.push_back(text_mismatch(548, 30, names[pass].text, names[pass].colour));
    if (pass < std::size(keys))
      queue.push_extended(static_cast<uint8_t>(keys[pass]));
    else
      queue.push_byte(kEsc);
    ++pass;
  });
  mapgen::vga_edit();
  EXPECT_EQ(mismatches, std::vector<std::string>(std::size(names), ""));
}

TEST_F(VgaEditorTest, F9WritesEveryTimeEvenUnchanged) {
  qz.map.at(5, 5) = grid::kMountain;
  int writes = 0;
  show_grid([&](const platform::TextScreen&, platform::KeyQueue& keys) {
    if (std::filesystem::exists("MAPFILE.GEN")) {
      ++writes;
      EXPECT_EQ(read_file("MAPFILE.GEN"), map_bytes());
      std::filesystem::remove("MAPFILE.GEN");
    }
    if (writes < 2)
      keys.push_extended(kF9);
    else
      keys.push_byte(kEsc);
  });
  mapgen::vga_edit();
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(qz.saved, 1);
}

TEST_F(VgaEditorTest, F9AfterPaintingMarksTheMapSaved) {
  edit(ext({kF5, kF9}));
  EXPECT_EQ(qz.saved, 1);
  EXPECT_EQ(read_file("MAPFILE.GEN"), map_bytes());
  EXPECT_EQ(qz.map.at(0, 0), grid::kWater);
}

TEST_F(VgaEditorTest, FailedSaveLeavesTheChangesUnsaved) {
  chmod(directory().c_str(), 0755);
  int status = mapgen_test::run_as_nobody([&] {
    edit(ext({kF4, kF9}));
    bool told = mapgen_test::whole_screen().find("Unable to open output file for write...") !=
                std::string::npos;
    return qz.saved == 0 && told ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(std::filesystem::exists("MAPFILE.GEN"));
}

// Beside the DOS keys: the mouse, undo and redo.

TEST_F(VgaEditorTest, ScanCodesNeverUndoButTypedUAndYDo) {
  std::vector<int> keys = ext({kF4, kRight});
  for (int code : kScanCodesLikeUndoKeys) keys = keys + ext({code});
  edit(keys);
  EXPECT_EQ(qz.map.at(0, 1), grid::kLand);
  EXPECT_EQ(qz.cy, 1);
  EXPECT_EQ(qz.mode_selected, 'l');
}

// An unset cell that undo gives back shows the blue the grid started in;
// redo paints it again.
TEST_F(VgaEditorTest, UndoAndRedoRedrawTheCellsTheyChange) {
  show_grid();
  queue(ext({kF2, kRight, kRight, kDown}) + std::vector<int>{'u', 'u'});
  queue({kEsc});
  mapgen::vga_edit();
  EXPECT_EQ(qz.map.at(0, 2), grid::kNone);
  EXPECT_EQ(qz.map.at(1, 2), grid::kNone);
  EXPECT_EQ(cell_pixels(0, 2), solid_cell(1));  // blue
  EXPECT_EQ(qz.saved, 0);
  show_grid();
  queue({'y', kEsc});
  mapgen::vga_edit();
  EXPECT_EQ(qz.map.at(0, 2), grid::kForest);
}

// A pixel of the picture is in the cell of its 3 x 3 square; the panel
// and the space below the grid are off it.
TEST_F(VgaEditorTest, ADragPaintsEveryCellItCrossesAndClicksOffTheGridDoNothing) {
  show_grid();
  queue(ext({kF6}));
  queue_drag({{460, 10}, {470, 10}});  // the panel
  queue_drag({{30, 455}});             // below the grid
  queue_drag({{31, 31}, {42, 31}, {44, 40}});
  queue({kEsc});
  mapgen::vga_edit();
  EXPECT_EQ(qz.cx, 13);
  EXPECT_EQ(qz.cy, 14);
  // (10, 10) to (10, 14), then down to (13, 14), and (0, 0) from F6.
  EXPECT_EQ(std::count(qz.map.cells.begin(), qz.map.cells.end(), grid::kMountain), 1 + 5 + 3);
  for (int column = 10; column <= 14; ++column) EXPECT_EQ(qz.map.at(10, column), grid::kMountain);
  EXPECT_EQ(qz.map.at(13, 14), grid::kMountain);
}

}  // namespace

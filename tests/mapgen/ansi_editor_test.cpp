#include "mapgen/ansi_editor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "dos/console.h"
#include "editor_key_scripts.h"
#include "mapgen/globals.h"
#include "mapgen/status_screen.h"
#include "mapgen/tiles.h"
#include "pc/text_screen.h"
#include "session/headless_presenter.h"
#include "test_support.h"

namespace {

using mapgen::qz;
using namespace mapgen_test::keys;
using mapgen_test::colour_at;
using mapgen_test::MapgenTest;
using mapgen_test::screen_text;

std::vector<int> repeated(std::vector<int> keys, int times) {
  std::vector<int> all;
  for (int i = 0; i < times; ++i) all.insert(all.end(), keys.begin(), keys.end());
  return all;
}

class EditorTest : public MapgenTest {
 protected:
  // Shows the window as disp_map does with the edit switch, then edits with
  // the keys and a closing Esc.
  void edit(const std::vector<int>& keys) {
    show_window();
    queue(keys);
    platform::key_queue().push_byte(kEsc);
    mapgen::ansi_edit();
  }

  // For tests that look at the screen while the editor waits: the source
  // must end with Esc.
  void show_window(platform::HeadlessPresenter::KeySource source = {}) {
    platform::use_headless_display(std::move(source));
    qz.edit = 1;
    mapgen::disp_map();
  }
};

struct KeyCase {
  const char* name;
  std::vector<int> keys;
  int16_t cx, cy;
  int32_t hx, hy;
  char mode;
};

// clang-format off
const KeyCase kKeyCases[] = {
  {"nothing",            {},                              1,  1,   0,  0, 'm'},
  {"down",               ext({kDown}),                    2,  1,   0,  0, 'm'},
  {"up_at_edge",         ext({kUp}),                      1,  1,   0,  0, 'm'},
  {"left_at_edge",       ext({kLeft}),                    1,  1,   0,  0, 'm'},
  {"capital_H_is_up",    {0, kDown, 0, kDown, 'H'},        2,  1,   0,  0, 'm'},
  {"right_three",        ext({kRight, kRight, kRight}),   1,  4,   0,  0, 'm'},
  {"end",                ext({kEnd}),                     1, 70,   0,  0, 'm'},
  {"right_at_edge",      ext({kEnd, kRight}),             1, 70,   0,  0, 'm'},
  {"home_after_paint",   ext({kF3, kRight, kHome}),       1,  1,   0,  0, 'm'},
  {"end_leaves_paint",   ext({kF2, kEnd}),                1, 70,   0,  0, 'm'},
  {"down_to_edge",       repeated(ext({kDown}), 25),     20,  1,   0,  0, 'm'},
  {"f8",                 ext({kF8}),                      1,  1,   0, 30, 'm'},
  {"f8_to_limit",        ext({kF8, kF8, kF8, kF8}),       1,  1,   0, 80, 'm'},
  {"f7_from_20_gives_0", ext({kF8, kF8, kF8, kF7, kF7, kF7}), 1, 1, 0,  0, 'm'},
  {"pgdn",               ext({kPgDn}),                    1,  1,  19,  0, 'm'},
  {"pgdn_to_limit",      repeated(ext({kPgDn}), 8),       1,  1, 130,  0, 'm'},
  {"pgup_from_limit",    repeated(ext({kPgDn}), 8) + ext({kPgUp}), 1, 1, 111, 0, 'm'},
  {"f3_selects_swamp",   ext({kF3}),                      1,  1,   0,  0, 's'},
  {"f1_back_to_move",    ext({kF4, kF1}),                 1,  1,   0,  0, 'm'},
  {"scroll_keeps_mode",  ext({kF2, kPgDn, kF8}),          1,  1,  19, 30, 'f'},
};
// clang-format on

class EditorKeys : public EditorTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditorKeys, MoveTheCursorAndTheWindow) {
  const KeyCase& expected = GetParam();
  edit(expected.keys);
  EXPECT_EQ(qz.cx, expected.cx);
  EXPECT_EQ(qz.cy, expected.cy);
  EXPECT_EQ(qz.hx, expected.hx);
  EXPECT_EQ(qz.hy, expected.hy);
  EXPECT_EQ(qz.mode_selected, expected.mode);
}

INSTANTIATE_TEST_SUITE_P(Keys, EditorKeys, ::testing::ValuesIn(kKeyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditorTest, MovingDoesNotPaint) {
  edit(ext({kDown, kRight, kF1, kRight}));
  EXPECT_EQ(qz.saved, 1);
  EXPECT_EQ(std::count(qz.map.cells.begin(), qz.map.cells.end(), 0), grid::kMapCells);
}

TEST_F(EditorTest, PaintsTheCellUnderTheCursorAndEveryCellEntered) {
  edit(ext({kF2, kRight, kRight, kDown, kHome, kDown}));
  EXPECT_EQ(qz.map.at(0, 0), grid::kForest);
  EXPECT_EQ(qz.map.at(0, 1), grid::kForest);
  EXPECT_EQ(qz.map.at(0, 2), grid::kForest);
  EXPECT_EQ(qz.map.at(1, 2), grid::kForest);
  EXPECT_EQ(qz.map.at(1, 0), grid::kNone) << "Home jumps without painting";
  EXPECT_EQ(qz.map.at(2, 0), grid::kNone) << "and switches back to MOVE";
  EXPECT_EQ(qz.saved, 0);
  EXPECT_EQ(screen_text(1, 1, 4), "\x9D\x9D\x9D.");
  EXPECT_EQ(colour_at(1, 1), 10);
}

TEST_F(EditorTest, PaintsWhereTheWindowHasScrolled) {
  edit(ext({kPgDn, kF8, kF6, kDown}));
  EXPECT_EQ(qz.map.at(19, 30), grid::kMountain);
  EXPECT_EQ(qz.map.at(20, 30), grid::kMountain);
  EXPECT_EQ(screen_text(1, 2, 1), "^");
}

TEST_F(EditorTest, PaintingTheSameCodeStillMarksTheMapUnsaved) {
  qz.map.cells.fill(grid::kLand);
  edit(ext({kF4}));
  EXPECT_EQ(qz.saved, 0);
}

TEST_F(EditorTest, F9WritesUnsavedChangesOnce) {
  bool written_after_first = false;
  show_window([&](const platform::TextScreen&, platform::KeyQueue& keys) {
    if (!written_after_first && std::filesystem::exists("MAPFILE.GEN")) {
      written_after_first = true;
      std::filesystem::remove("MAPFILE.GEN");
      keys.push_extended(kF9);
      keys.push_byte(kEsc);
    }
  });
  queue(ext({kF5, kF9}));
  mapgen::ansi_edit();
  EXPECT_TRUE(written_after_first);
  EXPECT_FALSE(std::filesystem::exists("MAPFILE.GEN")) << "the second F9 writes nothing";
  EXPECT_EQ(qz.saved, 1);
}

TEST_F(EditorTest, F9WithNothingChangedWritesNothing) {
  edit(ext({kF9}));
  EXPECT_FALSE(std::filesystem::exists("MAPFILE.GEN"));
  EXPECT_EQ(qz.saved, 1);
}

TEST_F(EditorTest, FailedSaveLeavesTheChangesUnsaved) {
  chmod(directory().c_str(), 0755);
  int status = mapgen_test::run_as_nobody([&] {
    edit(ext({kF4, kF9}));
    return qz.saved == 0 && mapgen_test::whole_screen().find(
                                "Unable to open output file for write...") != std::string::npos
               ? 0
               : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(std::filesystem::exists("MAPFILE.GEN"));
}

TEST_F(EditorTest, ShowsTheModeAndTheKeyLegend) {
  edit(ext({kF3}));
  EXPECT_EQ(screen_text(74, 3, 4), "MODE");
  EXPECT_EQ(colour_at(74, 3), 7);
  EXPECT_EQ(screen_text(74, 4, 4), "Swmp");
  EXPECT_EQ(colour_at(74, 4), 9);
  struct Item {
    int column, row, colour;
    const char* text;
  };
  const Item legend[] = {
      {73, 7, 15, "F1 MOVE"},  {73, 10, 15, "F2"}, {76, 10, 10, "FRST"}, {73, 11, 15, "F3"},
      {76, 11, 9, "SWMP"},     {73, 12, 15, "F4"}, {76, 12, 2, "LAND"},  {73, 13, 15, "F5"},
      {76, 13, 1, "WATR"},     {73, 14, 15, "F6"}, {76, 14, 6, "MNTN"},  {73, 16, 15, "F7"},
      {76, 16, 14, "Rght"},    {73, 17, 15, "F8"}, {76, 17, 14, "Left"}, {73, 19, 15, "F9 SAVE"},
      {73, 20, 15, "ESC End"},
  };
  for (const Item& item : legend) {
    EXPECT_EQ(screen_text(item.column, item.row, static_cast<int>(strlen(item.text))), item.text);
    EXPECT_EQ(colour_at(item.column, item.row), item.colour) << item.text;
  }
}

TEST_F(EditorTest, ModeNameFollowsTheMode) {
  const int keys[] = {kF2, kF3, kF4, kF5, kF6, kF1};
  std::vector<std::string> names;
  show_window([&](const platform::TextScreen&, platform::KeyQueue& queue) {
    names.push_back(screen_text(74, 4, 4));
    if (names.size() <= std::size(keys)) {
      queue.push_extended(static_cast<uint8_t>(keys[names.size() - 1]));
    } else {
      queue.push_byte(kEsc);
    }
  });
  mapgen::ansi_edit();
  EXPECT_EQ(names,
            (std::vector<std::string>{"Move", "Frst", "Swmp", "Land", "Watr", "Mntn", "Move"}));
}

TEST_F(EditorTest, ClearsRow22AndShowsTheCursorWhereItEdits) {
  int column = 0, row = 0;
  platform::CursorShape shape = platform::CursorShape::hidden;
  show_window([&](const platform::TextScreen& screen, platform::KeyQueue& keys) {
    column = screen.cursor_column;
    row = screen.cursor_row;
    shape = screen.cursor_shape;
    keys.push_byte(kEsc);
  });
  gotoxy(1, 22);
  cputs("the viewer's legend");
  queue(ext({kDown, kRight, kRight}));
  mapgen::ansi_edit();
  EXPECT_EQ(mapgen_test::screen_row(22), "");
  EXPECT_EQ(column, 3);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(shape, platform::CursorShape::normal);
}

TEST_F(EditorTest, VgaTilesAreAddressedByGridRowAndColumn) {
  qz.vid_typ = 'V';
  qz.hx = 19;
  mapgen::set_tile(149, 148, 'w');
  EXPECT_EQ(qz.map.at(149, 148), grid::kWater);
  EXPECT_EQ(qz.saved, 0);
}

TEST_F(EditorTest, MoveModeAndUnknownModesWriteNothing) {
  mapgen::set_tile(1, 1, 'm');
  EXPECT_EQ(qz.saved, 1);
  mapgen::set_tile(1, 1, 'z');
  EXPECT_EQ(qz.map.at(0, 0), grid::kNone);
  EXPECT_EQ(qz.saved, 0);
}

// Beside the DOS keys: the mouse, undo and redo.

// Each scan code that equals an undo or redo byte acts as its DOS key
// (nothing), never as undo or redo; typed, the bytes undo and redo.
TEST_F(EditorTest, ScanCodesNeverUndoButTypedUAndYDo) {
  std::vector<int> keys = ext({kF4, kRight});
  for (int code : kScanCodesLikeUndoKeys) keys = keys + ext({code});
  edit(keys);
  EXPECT_EQ(qz.map.at(0, 0), grid::kLand);
  EXPECT_EQ(qz.map.at(0, 1), grid::kLand);
  EXPECT_EQ(qz.cy, 2);
  EXPECT_EQ(qz.mode_selected, 'l');

  edit(ext({kF4, kRight, kRight}) + std::vector<int>{'u', 'U'});
  EXPECT_EQ(qz.map.at(0, 0), grid::kLand);
  EXPECT_EQ(qz.map.at(0, 1), grid::kNone);
  EXPECT_EQ(qz.map.at(0, 2), grid::kNone);
  EXPECT_EQ(screen_text(1, 1, 3), "+..");
  edit(std::vector<int>{'Y', 25});
  EXPECT_EQ(screen_text(1, 1, 3), "+++");
}

TEST_F(EditorTest, UndoneAfterASaveTheMapIsUnsavedAgain) {
  edit(ext({kF4, kF9}) + std::vector<int>{'u'});
  EXPECT_EQ(qz.map.at(0, 0), grid::kNone);
  EXPECT_EQ(qz.saved, 0);
}

TEST_F(EditorTest, AClickPutsTheCursorThereAndPaintsOnlyThatCell) {
  show_window();
  queue(ext({kF2}));
  queue_mouse(platform::MouseAction::press, 40, 10);
  queue_mouse(platform::MouseAction::release, 40, 10);
  queue({kEsc});
  mapgen::ansi_edit();
  EXPECT_EQ(qz.cx, 10);
  EXPECT_EQ(qz.cy, 40);
  EXPECT_EQ(std::count(qz.map.cells.begin(), qz.map.cells.end(), grid::kForest), 2);
  EXPECT_EQ(qz.map.at(9, 39), grid::kForest);
}

TEST_F(EditorTest, ClicksBesideTheWindowDoNothingAndTheWindowDoesNotScroll) {
  show_window();
  queue(ext({kPgDn, kF2}));
  for (auto [x, y] : {std::pair{71, 5}, {5, 21}, {0, 0}, {75, 12}}) {
    queue_drag({{x, y}, {x - 1, y}});
  }
  queue_drag({{70, 20}});
  queue({kEsc});
  mapgen::ansi_edit();
  EXPECT_EQ(qz.hx, 19);
  EXPECT_EQ(qz.hy, 0);
  EXPECT_EQ(qz.cx, 20);
  EXPECT_EQ(qz.cy, 70);
  EXPECT_EQ(std::count(qz.map.cells.begin(), qz.map.cells.end(), grid::kForest), 2);
  EXPECT_EQ(qz.map.at(38, 69), grid::kForest);
}

// The pointer reported far from where it was: every cell between is
// crossed, row or column at a time; a drag off the window paints only the
// cells on it, and a stroke is one step to undo.
TEST_F(EditorTest, ADragPaintsEveryCellItCrossesAsOneStep) {
  show_window();
  queue(ext({kF4}));
  queue_drag({{1, 3}, {4, 5}, {4, 25}});
  queue({'u'});
  queue_drag({{68, 1}, {73, 1}});
  queue({kEsc});
  mapgen::ansi_edit();
  EXPECT_EQ(qz.map.at(0, 0), grid::kLand);
  EXPECT_EQ(qz.map.at(2, 0), grid::kNone) << "the first stroke undone";
  for (int column = 67; column < 70; ++column) EXPECT_EQ(qz.map.at(0, column), grid::kLand);
  EXPECT_EQ(std::count(qz.map.cells.begin(), qz.map.cells.end(), grid::kLand), 4);
  EXPECT_EQ(qz.cy, 70);

  qz.map.cells.fill(grid::kNone);
  show_window();
  queue(ext({kF4}));
  queue_drag({{1, 3}, {4, 5}, {4, 25}});
  queue({kEsc});
  mapgen::ansi_edit();
  // (3, 1) to (5, 4): 5 steps; then down to the window's last row.
  EXPECT_EQ(std::count(qz.map.cells.begin(), qz.map.cells.end(), grid::kLand), 2 + 5 + 15);
  EXPECT_EQ(qz.cx, 20);
  EXPECT_EQ(qz.cy, 4);
}

TEST_F(EditorTest, TheWheelScrollsTheWindowAsPgUpAndPgDn) {
  show_window();
  platform::key_queue().push_mouse({platform::MouseAction::wheel_down, platform::kNoButton, 5, 5});
  platform::key_queue().push_mouse({platform::MouseAction::wheel_down, platform::kNoButton, 5, 5});
  platform::key_queue().push_mouse({platform::MouseAction::wheel_up, platform::kNoButton, 5, 5});
  queue({kEsc});
  mapgen::ansi_edit();
  EXPECT_EQ(qz.hx, 19);
  EXPECT_EQ(qz.cx, 1);
}

}  // namespace

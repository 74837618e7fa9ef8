// The edit loop's pass order and key table, seen on the map page and in the
// grid at each wait for a key.
#include "editor/edit_loop.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "display/graphics_presenter.h"
#include "dos/ega_screen.h"
#include "editor/globals.h"
#include "editor/map_cells.h"
#include "editor/map_editor.h"
#include "editor/random_source.h"
#include "grid/terrain_grid.h"
#include "map_editor_test_support.h"
#include "pc/graphics_adapter.h"
#include "pc/key_queue.h"

namespace map_editor_test {
namespace {

using Cell = std::pair<int, int>;

std::vector<uint8_t> map_page() { return platform::graphics_adapter().pages[kMapPage]; }

int cells_holding(int code) {
  int count = 0;
  for (int row = 1; row <= 150; ++row) {
    for (int column = 1; column <= 150; ++column) count += qzedit::CellCode(row, column) == code;
  }
  return count;
}

struct MoveCase {
  const char* name;
  int scan_code;
  int presses;
  Cell cursor;
};

class CursorMoveTest : public MapEditorTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CursorMoveTest, MovesByOneCellAndWrapsAtTheEdges) {
  start_on_water_map();
  script({[] {
            for (int i = 0; i < GetParam().presses; ++i) queue_extended(GetParam().scan_code);
          },
          [] {
            EXPECT_EQ(yellow_cells(), std::vector<Cell>{GetParam().cursor});
            queue_text("Q");
          }});
  qzedit::EditLoop();
}

// From the start at (75, 75).
// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, CursorMoveTest, ::testing::Values(
  MoveCase{"UpToRow1",        kUp,    74, {  1,  75}},
  MoveCase{"UpPastRow1",      kUp,    75, {150,  75}},
  MoveCase{"DownPastRow150",  kDown,  76, {  1,  75}},
  MoveCase{"LeftPastColumn1", kLeft,  75, { 75, 150}},
  MoveCase{"Right",           kRight,  1, { 75,  76}},
  MoveCase{"HomeToCorner",    kHome,  74, {  1,   1}},
  MoveCase{"HomePastCorner",  kHome,  75, {150, 150}},
  MoveCase{"PgUp",            kPgUp,   1, { 74,  76}},
  MoveCase{"PgDnToCorner",    kPgDn,  75, {150, 150}},
  MoveCase{"PgDnPastCorner",  kPgDn,  76, {  1,   1}},
  MoveCase{"End",             kEnd,    1, { 76,  74}}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(MapEditorTest, TheMarkIsYellowAndTheCellShowsItsOwnColourAfterwards) {
  start_on_water_map();
  qzedit::SetCell(75, 75, 10);
  qzedit::SetCell(75, 76, 0);
  script({[] {
            EXPECT_EQ(cell_colour(75, 75), 14);
            queue_extended(kRight);
          },
          [] {
            EXPECT_EQ(cell_colour(75, 75), 10);
            EXPECT_EQ(cell_colour(75, 76), 14);
            queue_extended(kRight);
          },
          [] {
            EXPECT_EQ(cell_colour(75, 76), 0);
            EXPECT_EQ(qzedit::CellCode(75, 76), 0);
            queue_text("Q");
          }});
  qzedit::EditLoop();
}

TEST_F(MapEditorTest, TheLoopSetsTheBlueBackgroundWithoutClearingAndBlackOnLeaving) {
  start_on_water_map();
  ega::set_colours(0, 0);
  ega::pset(500, 300, 12);
  script({[] {
    EXPECT_EQ(platform::graphics_adapter().background, 1);
    EXPECT_EQ(page_pixel(kMapPage, 500, 300), 12);
    EXPECT_EQ(platform::window_close_key(), 'Q');
    queue_text("q");
  }});
  qzedit::EditLoop();
  EXPECT_EQ(platform::graphics_adapter().background, 0);
  EXPECT_EQ(platform::window_close_key(), 27);
}

struct ModeCase {
  const char* name;
  char key;
  int map_code;
  int painted;
};

class DrawModeTest : public MapEditorTest, public ::testing::WithParamInterface<ModeCase> {};

// A mode paints at once and on every move, whatever the cell held, until
// space; the cells painted keep their codes.
TEST_P(DrawModeTest, PaintsOnEntryAndOnEachMoveUntilSpace) {
  const ModeCase& c = GetParam();
  start_on_water_map();
  qzedit::AllocateGrid(static_cast<uint8_t>(c.map_code));
  qzedit::RedrawMap();
  script({[&] { queue_text(std::string(1, c.key)); },
          [&] {
            EXPECT_EQ(qzedit::CellCode(75, 75), c.painted);
            EXPECT_EQ(cell_colour(75, 75), 14);
            queue_extended(kRight);
            queue_extended(kRight);
            queue_text(" ");
            queue_extended(kRight);
          },
          [&] {
            EXPECT_EQ(cells_holding(c.painted), 3);
            EXPECT_EQ(qzedit::CellCode(75, 77), c.painted);
            EXPECT_EQ(cell_colour(75, 77), c.painted);
            EXPECT_EQ(qzedit::CellCode(75, 78), c.map_code);
            queue_text("Q");
          }});
  qzedit::EditLoop();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Modes, DrawModeTest, ::testing::Values(
  ModeCase{"Swamp",         '=', 1, 9},
  ModeCase{"Mountain",      'M', 1, 6},
  ModeCase{"LowerMountain", 'm', 1, 6},
  ModeCase{"Forest",        '&', 1, 10},
  ModeCase{"Land",          '+', 1, 2},
  ModeCase{"Water",         '-', 2, 1},
  ModeCase{"OverForest",    '+', 10, 2}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(MapEditorTest, ScrapWithAModeOnLeavesWaterAndTheCursorCellPainted) {
  start_on_water_map();
  qzedit::AllocateGrid(10);
  qzedit::RedrawMap();
  script({[] { queue_text("Ms"); },
          [] {
            EXPECT_EQ(cells_holding(1), 150 * 150 - 1);
            EXPECT_EQ(qzedit::CellCode(75, 75), 6);
            EXPECT_EQ(cell_colour(10, 10), 0);
            EXPECT_EQ(page_pixel(kMapPage, 302, 151), 14);
            queue_text("Q");
          }});
  qzedit::EditLoop();
}

TEST_F(MapEditorTest, QWithAModeOnLeavesTheCursorCellPainted) {
  start_on_water_map();
  script({[] {
    queue_text("&");
    queue_extended(kDown);
    queue_text("Q");
  }});
  qzedit::EditLoop();
  EXPECT_EQ(qzedit::CellCode(76, 75), 10);
  EXPECT_EQ(cell_colour(76, 75), 10);
  EXPECT_EQ(cells_holding(10), 2);
}

struct IdleKeyCase {
  const char* name;
  std::vector<int> bytes;
};

class KeyWithoutMeaningTest : public MapEditorTest,
                              public ::testing::WithParamInterface<IdleKeyCase> {};

TEST_P(KeyWithoutMeaningTest, ChangesNothing) {
  start_on_water_map();
  qzedit::SetCell(75, 75, 9);
  std::vector<uint8_t> before;
  script({[&] {
            before = map_page();
            for (int byte : GetParam().bytes) queue_keys({byte});
          },
          [&] {
            EXPECT_EQ(map_page(), before);
            EXPECT_EQ(cells_holding(1), 150 * 150 - 1);
            queue_text("Q");
          }});
  qzedit::EditLoop();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, KeyWithoutMeaningTest, ::testing::Values(
  IdleKeyCase{"Digit",  {'7'}},
  IdleKeyCase{"Letter", {'z'}},
  IdleKeyCase{"Esc",    {27}},
  IdleKeyCase{"F2",     {0, kF2}},
  IdleKeyCase{"Enter",  {'\r'}}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// With every draw 0.5 the landmass at the cursor is a disc of radius 3.
TEST_F(MapEditorTest, LowerCaseLPaintsALandmassAtTheCursor) {
  qzedit::use_fixed_random({0.5});
  start_on_water_map();
  script({[] { queue_text("l"); },
          [] {
            EXPECT_EQ(qzedit::CellCode(75, 78), 2);
            EXPECT_EQ(cell_colour(75, 78), 2);
            EXPECT_EQ(qzedit::CellCode(75, 79), 1);
            EXPECT_EQ(yellow_cells(), (std::vector<Cell>{{75, 75}}));
            queue_text("Q");
          }});
  qzedit::EditLoop();
}

// Each brush key paints around the cursor, wherever it stands: off the
// diagonal a brush given the column for the row paints elsewhere.
struct BrushKeyCase {
  const char* name;
  char key;
  uint8_t map_code;      // what the map holds before
  uint8_t painted_code;  // what the brush paints
};

class BrushKeyTest : public MapEditorTest, public ::testing::WithParamInterface<BrushKeyCase> {};

// The distance on the torus, in cells, as the cursor moves (diagonals count 1).
int torus_distance(std::pair<int, int> a, std::pair<int, int> b) {
  auto along = [](int from, int to) {
    int d = std::abs(from - to) % 150;
    return std::min(d, 150 - d);
  };
  return std::max(along(a.first, b.first), along(a.second, b.second));
}

TEST_P(BrushKeyTest, PaintsAroundTheCursorOffTheDiagonal) {
  const BrushKeyCase& test = GetParam();
  qzedit::use_fixed_random({0.5});
  start_on_water_map();
  qzedit::AllocateGrid(test.map_code);
  qzedit::RedrawMap();
  const std::pair<int, int> cursor{75, 90};
  script({[&] {
            for (int step = 0; step < 15; ++step) queue_keys({0, kRight});
            queue_text(std::string(1, test.key));
          },
          [&] {
            int nearest = 150;
            int painted = 0;
            for (int row = 1; row <= 150; ++row) {
              for (int column = 1; column <= 150; ++column) {
                if (qzedit::CellCode(row, column) != test.painted_code) continue;
                ++painted;
                nearest = std::min(nearest, torus_distance({row, column}, cursor));
              }
            }
            EXPECT_GT(painted, 0);
            EXPECT_LE(nearest, 1) << "nothing painted next to the cursor";
            queue_text("Q");
          }});
  qzedit::EditLoop();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, BrushKeyTest, ::testing::Values(
  BrushKeyCase{"Landmass",      'L', grid::kWater, grid::kLand},
  BrushKeyCase{"River",         'W', grid::kLand,  grid::kWater},
  BrushKeyCase{"MountainRange", 'R', grid::kLand,  grid::kMountain},
  BrushKeyCase{"Forest",        'F', grid::kLand,  grid::kForest}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

// River, mountain range and forest take only land.
TEST_F(MapEditorTest, TheOtherBrushesFindNoLandOnAnAllWaterMap) {
  start_on_water_map();
  script({[] { queue_text("wWrRfF"); },
          [] {
            EXPECT_EQ(cells_holding(1), 150 * 150);
            queue_text("Q");
          }});
  qzedit::EditLoop();
}

TEST_F(MapEditorTest, CreateWorldKeepsTheCursorAndTheMode) {
  qzedit::use_fixed_random({0.1, 0.7, 0.4, 0.9, 0.3});
  start_on_water_map();
  script({[] { queue_text("-@"); },
          [] {
            EXPECT_GT(cells_holding(2), 100);
            EXPECT_EQ(qzedit::CellCode(75, 75), 1);
            EXPECT_EQ(cell_colour(75, 75), 14);
            queue_text("Q");
          }});
  qzedit::EditLoop();
}

// A key held down: ten thousand key bytes in one burst.
TEST_F(MapEditorTest, ABurstOfKeysIsTakenKeyByKey) {
  start_on_water_map();
  script({[] {
            queue_text("+");
            for (int i = 0; i < 5000; ++i) queue_extended(kRight);
          },
          [] {
            EXPECT_EQ(yellow_cells(), (std::vector<Cell>{{75, 125}}));
            EXPECT_EQ(cells_holding(2), 150);
            queue_text("Q");
          }});
  qzedit::EditLoop();
}

struct FileByteCase {
  int byte;
  int colour;  // the byte's low four bits
};

class FileByteTest : public MapEditorTest, public ::testing::WithParamInterface<FileByteCase> {};

// A byte the editor never writes, read from the file, is kept as it is and
// repainted in its own colour once the cursor has left it.
TEST_P(FileByteTest, TheCursorLeavesACellOfAnyByteInItsOwnColour) {
  const FileByteCase& c = GetParam();
  write_file("MAPFILE.BAK", map_bytes(static_cast<uint8_t>(c.byte)));
  ega::screen_mode();
  ega::set_pages(kMapPage, kMapPage);
  std::string reason;
  ASSERT_TRUE(qzedit::LoadMapFile(reason));
  qzedit::RedrawMap();
  script({[] { queue_extended(kRight); },
          [&] {
            EXPECT_EQ(qzedit::CellCode(75, 75), c.byte);
            EXPECT_EQ(cell_colour(75, 75), c.colour);
            queue_text("Q");
          }});
  qzedit::EditLoop();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bytes, FileByteTest, ::testing::Values(
  FileByteCase{18,  2},
  FileByteCase{127, 15},
  FileByteCase{128, 0},
  FileByteCase{137, 9},
  FileByteCase{200, 8},
  FileByteCase{255, 15}),
  [](const auto& info) { return "Byte" + std::to_string(info.param.byte); });
// clang-format on

// Beside the DOS keys: undo, redo and the mouse.

std::array<grid::TerrainCode, grid::kMapCells> grid_cells() { return qzedit::state.map.cells; }

// Extended keys whose scan codes are the bytes of U, u, Y, y, Ctrl+Y and
// Ctrl+Z are keys of their own, which the DOS editor ignored.
TEST_F(MapEditorTest, ExtendedKeysWithTheCodesOfTheUndoKeysChangeNothing) {
  start_on_water_map();
  script({[] {
            queue_text("+");
            queue_extended(kRight);
            for (int code : {85, 117, 89, 121, 25, 26}) queue_extended(code);
            queue_text(" ");
          },
          [] {
            EXPECT_EQ(cells_holding(2), 2);
            EXPECT_EQ(yellow_cells(), (std::vector<Cell>{{75, 76}}));
            queue_text("Q");
          }});
  qzedit::EditLoop();
}

// With a draw mode on, undo takes back the cell last painted and the next
// pass leaves it so; the next move paints again.
TEST_F(MapEditorTest, UndoWithADrawModeOnLeavesTheCellItTookBack) {
  start_on_water_map();
  script({[] {
            queue_text("+");
            queue_extended(kRight);
            queue_extended(kRight);
            queue_text("uU");
          },
          [] {
            EXPECT_EQ(cells_holding(2), 1);
            EXPECT_EQ(qzedit::CellCode(75, 76), 1);
            EXPECT_EQ(cell_colour(75, 76), 0);  // the background, as a redraw shows water
            queue_text("y");
          },
          [] {
            EXPECT_EQ(qzedit::CellCode(75, 76), 2);
            EXPECT_EQ(cell_colour(75, 76), 2);
            queue_extended(kDown);
          },
          [] {
            EXPECT_EQ(qzedit::CellCode(76, 77), 2);
            EXPECT_EQ(cells_holding(2), 3);
            queue_text("Q");
          }});
  qzedit::EditLoop();
}

// The map page shows each cell as a redraw of the map would, but for the
// cursor's mark.
void ExpectThePageAsRedrawn() {
  std::vector<uint8_t> shown = map_page();
  qzedit::RedrawMap();
  std::vector<uint8_t> redrawn = map_page();
  for (int x : {149, 150}) shown[75 * 640 + x] = redrawn[75 * 640 + x];
  size_t first = 0;
  while (first < shown.size() && shown[first] == redrawn[first]) ++first;
  EXPECT_EQ(first, shown.size()) << "x " << first % 640 << " y " << first / 640 << ": "
                                 << int(shown[first]) << " for " << int(redrawn[first]);
}

// Undo gives the map back byte for byte after each of the keys that change
// many cells, and redo the changed map again.
TEST_F(MapEditorTest, UndoAndRedoAfterABrushCreateWorldAndScrap) {
  start_on_water_map();
  std::array<grid::TerrainCode, grid::kMapCells> before{};
  std::array<grid::TerrainCode, grid::kMapCells> after{};
  const std::vector<std::string> keys = {"L", "@", "S", "@"};
  std::vector<std::function<void()>> steps;
  for (const std::string& key : keys) {
    steps.push_back([&before, key] {
      before = grid_cells();
      queue_text(key);
    });
    steps.push_back([&before, &after, key] {
      after = grid_cells();
      EXPECT_NE(after, before) << key;
      queue_text("U");
    });
    steps.push_back([&before] {
      EXPECT_EQ(grid_cells(), before);
      ExpectThePageAsRedrawn();
      queue_text("Y");
    });
    steps.push_back([&after] {
      EXPECT_EQ(grid_cells(), after);
      ExpectThePageAsRedrawn();
      queue_text(" ");  // a key without meaning, to go on
    });
  }
  steps.push_back([] { queue_text("Q"); });
  script(steps);
  qzedit::EditLoop();
}

// Map cell (row, column) is the pixels (2 * column - 1, row) and
// (2 * column, row) of the map page.
TEST_F(MapEditorTest, ADragPaintsEveryCellItCrossesAndOneUndoTakesItBack) {
  start_on_water_map();
  auto drag = [](std::initializer_list<std::pair<int, int>> pixels) {
    bool first = true;
    for (auto [x, y] : pixels) {
      platform::key_queue().push_mouse(
          {first ? platform::MouseAction::press : platform::MouseAction::move,
           platform::kLeftButton, x, y});
      first = false;
    }
    platform::key_queue().push_mouse({platform::MouseAction::release, platform::kLeftButton,
                                      pixels.end()[-1].first, pixels.end()[-1].second});
  };
  script({[&] {
            queue_text("M");
            drag({{304, 20}, {0, 20}, {301, 160}});  // beside and below the map
            drag({{19, 10}, {40, 10}, {40, 14}});
          },
          [] {
            // (10, 10) to (10, 20) and down to (14, 20), and (75, 75).
            EXPECT_EQ(cells_holding(6), 1 + 11 + 4);
            EXPECT_EQ(qzedit::CellCode(14, 20), 6);
            EXPECT_EQ(yellow_cells(), (std::vector<Cell>{{14, 20}}));
            queue_text("U");
          },
          [] {
            EXPECT_EQ(cells_holding(6), 1);
            EXPECT_EQ(qzedit::CellCode(75, 75), 6);
            queue_text("Q");
          }});
  qzedit::EditLoop();
}

TEST_F(MapEditorTest, TheMouseDoesNothingWhileTheHelpPageIsOnView) {
  start_on_water_map();
  qzedit::state.HelpPageShown = -1;
  script({[] {
            queue_text("+");
            platform::key_queue().push_mouse(
                {platform::MouseAction::press, platform::kLeftButton, 19, 10});
            platform::key_queue().push_mouse(
                {platform::MouseAction::move, platform::kLeftButton, 39, 10});
          },
          [] {
            EXPECT_EQ(cells_holding(2), 1);
            EXPECT_EQ(yellow_cells(), (std::vector<Cell>{{75, 75}}));
            queue_text("Q");
          }});
  qzedit::EditLoop();
}

}  // namespace
}  // namespace map_editor_test
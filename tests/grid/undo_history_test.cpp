// Undo and redo over the grid: steps taken back and made again byte for
// byte, what a new step forgets, how many steps are kept and what they cost.
#include "grid/undo_history.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <vector>

#include "grid/pointer_path.h"
#include "grid/undo_keys.h"

namespace grid {
namespace {

// The common starting state; tests compare against a fresh copy to see that everything was undone.
TerrainGrid water() {
  TerrainGrid map;
  map.cells.fill(kWater);
  return map;
}

// One step that sets one cell.
void paint(UndoHistory& history, TerrainGrid& map, int at, TerrainCode code) {
  // The step must be opened before the cell changes and closed after it, because the history finds
  // out what changed from the two states of the map.
  begin_step(history, map);
  map.cells[at] = code;
  end_step(history, map);
}

// Adds up the contents of the steps only; the containers' own overhead is not counted.
size_t stored_bytes(const UndoHistory& history) {
  size_t bytes = 0;
  for (const auto& step : history.steps) bytes += step.size();
  return bytes;
}

TEST(UndoHistory, UndoAndRedoGiveEachStateBackByteForByte) {
  // A fixed seed gives the same bytes in each run, so a failure can be repeated.
  std::mt19937 random(17);
  UndoHistory history;
  TerrainGrid map = water();
  std::vector<TerrainGrid> states{map};
  // A whole new map, single cells, and cells whose bytes are beyond the
  // terrain codes (a file may hold any byte).
  begin_step(history, map);
  for (auto& cell : map.cells) cell = static_cast<TerrainCode>(random() % 256);
  ASSERT_TRUE(end_step(history, map));
  states.push_back(map);
  // The first cell, the last one (22499) and one in between, so that both ends of the grid are
  // covered.
  for (int at : {0, 22499, 7000}) {
    paint(history, map, at, static_cast<TerrainCode>(-1));
    states.push_back(map);
  }
  std::vector<int> changed;
  // One map step and three single cells give five states. Undo runs back from 4 to 1 and must meet
  // states 3, 2, 1 and 0; a further undo then finds nothing.
  for (size_t back = states.size() - 1; back > 0; --back) {
    ASSERT_TRUE(undo_step(history, map, changed));
    EXPECT_EQ(map.cells, states[back - 1].cells);
  }
  EXPECT_FALSE(undo_step(history, map, changed));
  for (size_t forward = 1; forward < states.size(); ++forward) {
    ASSERT_TRUE(redo_step(history, map, changed));
    EXPECT_EQ(map.cells, states[forward].cells);
  }
  EXPECT_FALSE(redo_step(history, map, changed));
}

TEST(UndoHistory, TellsTheCellsAStepChanges) {
  UndoHistory history;
  TerrainGrid map = water();
  begin_step(history, map);
  map.cells[5] = kLand;
  map.cells[300] = kForest;
  map.cells[301] = kWater;  // as it was: no change
  end_step(history, map);
  std::vector<int> changed;
  ASSERT_TRUE(undo_step(history, map, changed));
  // The list is in ascending order and leaves out 301, which was written with its old value. The
  // same vector serves both calls, so each call must replace its contents and not add to them.
  EXPECT_EQ(changed, (std::vector<int>{5, 300}));
  ASSERT_TRUE(redo_step(history, map, changed));
  EXPECT_EQ(changed, (std::vector<int>{5, 300}));
}

TEST(UndoHistory, AStepThatChangesNothingIsNoStep) {
  UndoHistory history;
  TerrainGrid map = water();
  begin_step(history, map);
  map.cells[9] = kLand;
  map.cells[9] = kWater;
  // The map is compared when the step ends, so writes that cancel out leave no step behind. Ending
  // a step when none is open is allowed and also returns false.
  EXPECT_FALSE(end_step(history, map));
  EXPECT_FALSE(end_step(history, map));  // none open
  std::vector<int> changed;
  EXPECT_FALSE(undo_step(history, map, changed));
}

TEST(UndoHistory, UndoPutsBackTheBytesBeforeWhateverTheCellHoldsNow) {
  UndoHistory history;
  TerrainGrid map = water();
  paint(history, map, 40, kLand);
  // The step has to hold both the old and the new value. If it kept only the difference between
  // them, applying it to this changed cell would give neither water nor land.
  map.cells[40] = kSwamp;  // changed outside any step
  std::vector<int> changed;
  ASSERT_TRUE(undo_step(history, map, changed));
  EXPECT_EQ(map.cells[40], kWater);
  ASSERT_TRUE(redo_step(history, map, changed));
  EXPECT_EQ(map.cells[40], kLand);
}

TEST(UndoHistory, UndoEndsTheOpenStepFirst) {
  UndoHistory history;
  TerrainGrid map = water();
  begin_step(history, map);
  map.cells[1] = kLand;
  std::vector<int> changed;
  // The step is still open here. Undo closes it, which records cell 1, and then takes it back in
  // the same call.
  ASSERT_TRUE(undo_step(history, map, changed));
  EXPECT_EQ(map.cells, water().cells);
}

TEST(UndoHistory, ANewStepForgetsWhatWasUndone) {
  UndoHistory history;
  TerrainGrid map = water();
  paint(history, map, 1, kLand);
  paint(history, map, 2, kLand);
  std::vector<int> changed;
  ASSERT_TRUE(undo_step(history, map, changed));
  // This step takes the place of the undone one for cell 2, so redo has nothing left and two
  // undos, for cells 3 and 1, lead back to water.
  paint(history, map, 3, kMountain);
  EXPECT_FALSE(redo_step(history, map, changed));
  ASSERT_TRUE(undo_step(history, map, changed));
  ASSERT_TRUE(undo_step(history, map, changed));
  EXPECT_EQ(map.cells, water().cells);
}

TEST(UndoHistory, KeepsTheLastThousandStepsAndForgetsOlderOnes) {
  UndoHistory history;
  TerrainGrid map = water();
  const int steps = static_cast<int>(kUndoSteps) + 5;
  // Each step paints a cell of its own, with the step number as its index, so the map shows
  // afterwards which steps could be undone.
  for (int i = 0; i < steps; ++i) paint(history, map, i, kLand);
  EXPECT_EQ(history.steps.size(), kUndoSteps);
  std::vector<int> changed;
  for (size_t i = 0; i < kUndoSteps; ++i) ASSERT_TRUE(undo_step(history, map, changed));
  EXPECT_FALSE(undo_step(history, map, changed));
  // The five oldest cells stay painted; the rest are water again.
  for (int i = 0; i < steps; ++i) EXPECT_EQ(map.cells[i], i < 5 ? kLand : kWater) << i;
}

// What changed is kept, not the map: a cell costs a few hundred bytes, a new
// map of real terrain a few kilobytes, so a thousand steps stay small.
TEST(UndoHistory, StepsCostWhatTheyChange) {
  UndoHistory history;
  TerrainGrid map = water();
  for (int i = 0; i < static_cast<int>(kUndoSteps); ++i) {
    // Factor 7 spreads the cells out. For a thousand steps the highest index is 6993, below the
    // size of the map, so no cell repeats and no step is empty.
    paint(history, map, i * 7 % kMapCells, kLand);
  }
  EXPECT_LT(stored_bytes(history), kUndoSteps * 300);

  // A second history, so that the small steps above do not count towards the cost of whole maps.
  UndoHistory worlds;
  std::mt19937 random(3);
  const TerrainCode terrains[] = {kWater, kLand, kMountain, kSwamp, kForest};
  for (int i = 0; i < 20; ++i) {
    begin_step(worlds, map);
    // Patches of terrain, as a generated world has.
    for (int at = 0; at < kMapCells; at += 50) {
      // Patches of 50 cells make 450 runs per map, three to a row. Noise in every cell would not
      // show what runs of equal terrain cost.
      const TerrainCode code = terrains[random() % 5];
      for (int k = 0; k < 50; ++k) map.cells[at + k] = code;
    }
    end_step(worlds, map);
  }
  // Allows 8 KB per map on average, well under the 22500 bytes of a plain copy.
  EXPECT_LT(stored_bytes(worlds), 20u * 8 * 1024);
}

// An empty path means that no exact path is given and only the general rules are checked, unless
// from and to are equal: then the path really must be empty.
struct PathCase {
  const char* name;
  CellPlace from;
  CellPlace to;
  std::vector<CellPlace> path;
};

class PointerPath : public testing::TestWithParam<PathCase> {};

TEST_P(PointerPath, GoesOneRowOrOneColumnAtATime) {
  const PathCase& test = GetParam();
  const std::vector<CellPlace> path = cells_between(test.from, test.to);
  if (!test.path.empty() || test.from == test.to) {
    EXPECT_EQ(path, test.path);
  }
  // One cell per row or column crossed, without the start: from (2, -3) to (-5, 9) that is 7 + 12
  // = 19 cells.
  ASSERT_EQ(path.size(), static_cast<size_t>(std::abs(test.to.row - test.from.row) +
                                             std::abs(test.to.column - test.from.column)));
  // Starts at from, which is not in the path, so the first cell is checked as a neighbour of the
  // start.
  CellPlace at = test.from;
  for (const CellPlace& next : path) {
    EXPECT_EQ(std::abs(next.row - at.row) + std::abs(next.column - at.column), 1);
    at = next;
  }
  // Calling back() on an empty vector is undefined, and the path is empty when both ends are the
  // same cell.
  if (!path.empty()) {
    EXPECT_EQ(path.back(), test.to);
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, PointerPath, testing::Values(
  PathCase{"SameCell",   {4, 4}, {4, 4}, {}},
  PathCase{"Right",      {4, 4}, {4, 7}, {{4, 5}, {4, 6}, {4, 7}}},
  PathCase{"Up",         {4, 4}, {2, 4}, {{3, 4}, {2, 4}}},
  PathCase{"Diagonal",   {0, 0}, {2, 2}, {{1, 0}, {1, 1}, {2, 1}, {2, 2}}},
  PathCase{"Shallow",    {0, 0}, {1, 4}, {{0, 1}, {0, 2}, {1, 2}, {1, 3}, {1, 4}}},
  PathCase{"OffTheMap",  {2, -3}, {-5, 9}, {}},
  PathCase{"Long",       {149, 0}, {0, 149}, {}}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST(UndoKeys, AreUAndYWhateverTheCaseAndTheDesktopsControlKeys) {
  EXPECT_EQ(undo_key('U'), UndoKey::undo);
  EXPECT_EQ(undo_key('u'), UndoKey::undo);
  // 26 and 25 are the codes of Ctrl+Z and Ctrl+Y, the places of Z and Y in the alphabet.
  EXPECT_EQ(undo_key(26), UndoKey::undo);
  EXPECT_EQ(undo_key('Y'), UndoKey::redo);
  EXPECT_EQ(undo_key('y'), UndoKey::redo);
  EXPECT_EQ(undo_key(25), UndoKey::redo);
  // 256 + 85 has the code of U in its low byte. It must give none, so the key may not be cut to
  // eight bits before it is compared.
  for (int ch : std::vector<int>{'Q', 'S', 'L', 'R', 'F', 'W', '@', ' ', 'H', 0, 27, 256 + 85}) {
    EXPECT_EQ(undo_key(ch), UndoKey::none) << ch;
  }
}

}  // namespace
}  // namespace grid

// River and mountain range: the column walks, the passes and the tries.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "brush_fixture.h"
#include "editor/brushes.h"
#include "editor/map_cells.h"
#include "grid/terrain_grid.h"

namespace {

using brush_test::AllDrawsTakenExactly;
using brush_test::BrushTest;
using brush_test::Cell;
using brush_test::CellsHolding;
using brush_test::UseDraws;

// floor(3 x RND - 1) of these: -1, 0 and +1.
constexpr double kLeft = 0.0;
constexpr double kStraight = 0.5;
constexpr double kRight = 0.99;

using RiverTest = BrushTest;

// The first pass of 11 rows drifts right, the second of 21 rows left; both
// start at the anchor.
TEST_F(RiverTest, TwoPassesWalkDownFromTheAnchor) {
  qzedit::AllocateGrid(grid::kLand);
  std::vector<double> draws(11, kRight);
  draws.insert(draws.end(), 21, kLeft);
  UseDraws(draws);

  qzedit::PaintRiver(10, 40);

  std::vector<Cell> expected;
  for (int t = 0; t <= 20; ++t) {
    if (t > 0) expected.emplace_back(10 + t, 40 - t);
    if (t <= 10) expected.emplace_back(10 + t, 40 + t);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(CellsHolding(grid::kWater), expected);
  EXPECT_TRUE(AllDrawsTakenExactly());
}

TEST_F(RiverTest, LeavesWaterAndForestAloneAndGoesOnBelowThem) {
  qzedit::AllocateGrid(grid::kLand);
  qzedit::SetCell(12, 40, grid::kForest);
  qzedit::SetCell(14, 40, grid::kMountain);
  UseDraws(std::vector<double>(32, kStraight));

  qzedit::PaintRiver(10, 40);

  std::vector<Cell> expected;
  for (int row = 10; row <= 30; ++row) {
    if (row != 12 && row != 14) expected.emplace_back(row, 40);
  }
  EXPECT_EQ(CellsHolding(grid::kWater), expected);
  EXPECT_EQ(qzedit::CellCode(12, 40), grid::kForest);
  EXPECT_EQ(qzedit::CellCode(14, 40), grid::kMountain);
  EXPECT_TRUE(AllDrawsTakenExactly());
}

TEST_F(RiverTest, CrossesTheBottomAndRightEdges) {
  qzedit::AllocateGrid(grid::kLand);
  std::vector<double> draws(11, kRight);
  draws.insert(draws.end(), 21, kStraight);
  UseDraws(draws);

  qzedit::PaintRiver(145, 148);

  EXPECT_EQ(qzedit::CellCode(150, 153 - 150), grid::kWater);  // row 150, column 153
  EXPECT_EQ(qzedit::CellCode(5, 158 - 150), grid::kWater);    // row 155, column 158
  EXPECT_EQ(qzedit::CellCode(15, 148), grid::kWater);         // row 165, the second pass
  EXPECT_EQ(CellsHolding(grid::kWater).size(), 11u + 21u - 1u);
}

using MountainRangeTest = BrushTest;

// Steps n = 0 to 54 alternate a try draw and a drift draw; drifting right
// each time, step n tries the cell (row + n / 5, column + n), and the try
// draws 0.24, 0.25, 0.5, 0.99 in turn fail once in four.
TEST_F(MountainRangeTest, FiftyFiveStepsOfFivePerRowWithThreeTriesInFour) {
  qzedit::AllocateGrid(grid::kLand);
  const double tries[] = {0.24, 0.25, 0.5, 0.99};
  std::vector<double> draws;
  for (int n = 0; n < 55; ++n) {
    draws.push_back(tries[n % 4]);
    draws.push_back(kRight);
  }
  UseDraws(draws);

  qzedit::PaintMountainRange(20, 10);

  std::vector<Cell> expected;
  for (int n = 0; n < 55; ++n) {
    if (n % 4 != 0) expected.emplace_back(20 + n / 5, 10 + n);
  }
  EXPECT_EQ(CellsHolding(grid::kMountain), expected);
  EXPECT_TRUE(AllDrawsTakenExactly());
}

TEST_F(MountainRangeTest, DrawsForEveryStepAlsoOnWaterAndWrapsAcrossTheEdges) {
  std::vector<double> draws;
  for (int n = 0; n < 55; ++n) {
    draws.push_back(0.5);
    draws.push_back(kRight);
  }
  UseDraws(draws);
  qzedit::PaintMountainRange(145, 140);
  EXPECT_TRUE(CellsHolding(grid::kMountain).empty());
  EXPECT_TRUE(AllDrawsTakenExactly());

  qzedit::AllocateGrid(grid::kLand);
  UseDraws(draws);
  qzedit::PaintMountainRange(145, 140);
  EXPECT_EQ(qzedit::CellCode(150, 140 + 25 - 150), grid::kMountain);  // step 25: row 150
  EXPECT_EQ(qzedit::CellCode(5, 140 + 54 - 150), grid::kMountain);    // step 54: row 155
  EXPECT_EQ(CellsHolding(grid::kMountain).size(), 55u);
}

struct MountainStepCase {
  double draw;
  uint8_t code;
  uint8_t after;

  friend std::ostream& operator<<(std::ostream& out, const MountainStepCase& c) {
    return out << "draw " << c.draw << " on code " << int{c.code};
  }
};

class MountainStepTest : public BrushTest,
                         public ::testing::WithParamInterface<MountainStepCase> {};

TEST_P(MountainStepTest, RaisesLandWhenFloorOf4TimesTheDrawIsAboveZero) {
  const MountainStepCase& c = GetParam();
  qzedit::AllocateGrid(c.code);
  UseDraws({c.draw});

  qzedit::MountainStep(1, 1);

  EXPECT_EQ(qzedit::CellCode(1, 1), c.after);
  EXPECT_TRUE(AllDrawsTakenExactly());
}

INSTANTIATE_TEST_SUITE_P(Draws, MountainStepTest,
                         ::testing::Values(MountainStepCase{0.0, grid::kLand, grid::kLand},
                                           MountainStepCase{0.2499, grid::kLand, grid::kLand},
                                           MountainStepCase{0.25, grid::kLand, grid::kMountain},
                                           MountainStepCase{0.99, grid::kLand, grid::kMountain},
                                           MountainStepCase{0.99, grid::kWater, grid::kWater},
                                           MountainStepCase{0.5, grid::kForest, grid::kForest},
                                           MountainStepCase{0.5, grid::kSwamp, grid::kSwamp}));

}  // namespace

// Landmass, forest and swamp with chosen draws: foci, length, box, rim.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <set>
#include <vector>

#include "brush_fixture.h"
#include "editor/brushes.h"
#include "editor/map_cells.h"
#include "editor/random_source.h"
#include "grid/terrain_grid.h"

namespace {

using brush_test::AllDrawsTakenExactly;
using brush_test::BrushTest;
using brush_test::Cell;
using brush_test::CellsHolding;
using brush_test::CellsOf;
using brush_test::kRimPaints;
using brush_test::kRimSpares;
using brush_test::OffsetDraw;
using brush_test::UseDraws;

// The landmass of size 40 with the foci at the given offsets from the
// anchor and the draw of its length.
std::vector<double> LandmassDraws(int dr1, int dc1, int dr2, int dc2, double length_draw) {
  return {OffsetDraw(dr1, 20), OffsetDraw(dc1, 20), OffsetDraw(dr2, 20), OffsetDraw(dc2, 20),
          length_draw};
}

using LandmassTest = BrushTest;

// Coinciding foci: L = nearest(10 x 0.5 + 1) = 6, a disc of cells at
// distance d with 2d <= 5 and a rim at 2d = 6. With whole squares n of the
// offsets: d <= 2 for n <= 6, d = 3 for n from 7 to 12.
TEST_F(LandmassTest, CoincidingFociPaintADiscAndTheRimThreeTimesInFour) {
  std::vector<double> draws = LandmassDraws(0, 0, 0, 0, 0.5);
  constexpr int kRimCells = 16;
  for (int n = 0; n < kRimCells; ++n) draws.push_back(n % 2 == 0 ? kRimSpares : kRimPaints);
  UseDraws(draws);

  qzedit::PaintLandmass(75, 75, 40);

  std::vector<Cell> expected;
  int rim_cell = 0;
  for (int i = 72; i <= 78; ++i) {
    for (int j = 72; j <= 78; ++j) {
      const int n = (i - 75) * (i - 75) + (j - 75) * (j - 75);
      const bool on_rim = n >= 7 && n <= 12;
      if (n <= 6 || (on_rim && rim_cell++ % 2 == 1)) expected.emplace_back(i, j);
    }
  }
  EXPECT_EQ(rim_cell, kRimCells);
  EXPECT_EQ(CellsHolding(grid::kLand), expected);
  EXPECT_TRUE(AllDrawsTakenExactly());
}

// Foci (75, 69) and (70, 69): f = 5, L = 9, centre (72, 69). The box rows
// are nearest(67.5) = 68 to nearest(76.5) = 76, so the lower tip of the
// ellipse at row 77 is cut off while the upper one at row 68 is painted.
TEST_F(LandmassTest, BoxBoundsRoundTiesToEven) {
  std::vector<double> draws = LandmassDraws(0, 0, -5, 0, 0.32);
  draws.insert(draws.end(), 11, kRimPaints);
  UseDraws(draws);

  qzedit::PaintLandmass(75, 69, 40);

  const std::vector<Cell> expected = CellsOf({{68, 68, 70},
                                              {69, 67, 71},
                                              {70, 66, 72},
                                              {71, 66, 72},
                                              {72, 65, 73},
                                              {73, 65, 73},
                                              {74, 66, 72},
                                              {75, 66, 72},
                                              {76, 67, 71}});
  EXPECT_EQ(CellsHolding(grid::kLand), expected);
  EXPECT_TRUE(AllDrawsTakenExactly());
}

// Foci (70, 75) and (81, 75): f = 11, L = nearest(9 + 12) = 21, rc = 75: the
// box rows run from nearest(64.5) = 64 to nearest(85.5) = 86, and row 86
// holds the rim cell (86, 75) at distances 16 and 5.
TEST_F(LandmassTest, TheBoxOfCentreRow75AndLength21EndsAtRow86) {
  std::vector<double> draws = LandmassDraws(-5, 0, 6, 0, 0.9);
  draws.insert(draws.end(), 34, kRimPaints);
  UseDraws(draws);

  qzedit::PaintLandmass(75, 75, 40);

  const std::vector<Cell> land = CellsHolding(grid::kLand);
  ASSERT_FALSE(land.empty());
  EXPECT_EQ(land.front(), Cell(65, 73));
  EXPECT_EQ(land.back(), Cell(86, 77));
  EXPECT_EQ(qzedit::CellCode(86, 75), grid::kLand);
  EXPECT_TRUE(AllDrawsTakenExactly());
}

// Foci side by side, (75, 65) and (75, 85): f = 20, L = nearest(0.1 + 21) =
// 21 and the breadth nearest(18.47) = 18, so the box's columns run from
// nearest(66) = 66 to nearest(85) = 85, narrower than the ellipse: row 75
// is painted from the box's first column to its last, both included.
TEST_F(LandmassTest, AWideEllipseIsPaintedToBothColumnsOfItsBox) {
  std::vector<double> draws = LandmassDraws(0, -10, 0, 10, 0.01);
  draws.insert(draws.end(), 200, kRimPaints);
  UseDraws(draws);

  qzedit::PaintLandmass(75, 75, 40);

  int first = 151, last = 0;
  for (const auto& [row, column] : CellsHolding(grid::kLand)) {
    first = std::min(first, column);
    last = std::max(last, column);
  }
  EXPECT_EQ(first, 66);
  EXPECT_EQ(last, 85);
  for (int column = 66; column <= 85; ++column) {
    EXPECT_EQ(qzedit::CellCode(75, column), grid::kLand) << "column " << column;
  }
}

TEST_F(LandmassTest, ReplacesOnlyWaterAndDrawsOnlyForWaterRimCells) {
  qzedit::AllocateGrid(grid::kLand);
  qzedit::SetCell(75, 75, grid::kWater);     // inside
  qzedit::SetCell(75, 78, grid::kWater);     // on the rim
  qzedit::SetCell(74, 75, grid::kMountain);  // inside, stays
  std::vector<double> draws = LandmassDraws(0, 0, 0, 0, 0.5);
  draws.push_back(kRimPaints);  // the one rim draw
  UseDraws(draws);

  qzedit::PaintLandmass(75, 75, 40);

  EXPECT_TRUE(CellsHolding(grid::kWater).empty());
  EXPECT_EQ(qzedit::CellCode(74, 75), grid::kMountain);
  EXPECT_TRUE(AllDrawsTakenExactly());
}

// At the anchor (1, 1) the disc goes on across both edges with the shape it
// has in the open sea.
TEST_F(LandmassTest, WrapsAcrossTheEdgesWithTheSameShape) {
  std::vector<double> draws = LandmassDraws(0, 0, 0, 0, 0.5);
  draws.insert(draws.end(), 16, kRimPaints);
  UseDraws(draws);
  qzedit::PaintLandmass(75, 75, 40);
  std::set<Cell> open_sea;
  for (const auto& [row, column] : CellsHolding(grid::kLand)) {
    open_sea.emplace(qzedit::WrapCoord(row - 74), qzedit::WrapCoord(column - 74));
  }

  qzedit::AllocateGrid(grid::kWater);
  UseDraws(draws);
  qzedit::PaintLandmass(1, 1, 40);

  const std::vector<Cell> land = CellsHolding(grid::kLand);
  EXPECT_EQ(std::set<Cell>(land.begin(), land.end()), open_sea);
  EXPECT_EQ(qzedit::CellCode(148, 1), grid::kLand);  // three rows above
  EXPECT_EQ(qzedit::CellCode(150, 150), grid::kLand);
}

using ForestTest = BrushTest;

// F2 = (75 + nearest(-6.5), 75 + nearest(7.5)) = (69, 83), both ties to
// even; f = 10, L = nearest(1.5625 + 11) = 13.
TEST_F(ForestTest, PaintsTheEllipseFromTheAnchorToTheDrawnSecondFocus) {
  qzedit::AllocateGrid(grid::kLand);
  std::vector<double> draws = {0.25, 0.5, 0.0625};
  draws.insert(draws.end(), 22, kRimPaints);
  UseDraws(draws);

  qzedit::PaintForest(75, 75);

  const std::vector<Cell> expected = CellsOf({{67, 79, 83},
                                              {68, 77, 84},
                                              {69, 76, 84},
                                              {70, 75, 85},
                                              {71, 74, 84},
                                              {72, 74, 84},
                                              {73, 74, 84},
                                              {74, 73, 83},
                                              {75, 74, 82},
                                              {76, 74, 81},
                                              {77, 75, 79}});
  EXPECT_EQ(CellsHolding(grid::kForest), expected);
  EXPECT_TRUE(AllDrawsTakenExactly());
}

using SwampTest = BrushTest;

// F2 = (75 + nearest(3.75), 75 + nearest(3.125)) = (79, 78), f = 5,
// L = nearest(0.875 x 6 + 3) = 8: cells with s <= 5 always, a band of 36
// cells with s from 6 to 8 by the rim draw.
const std::vector<double> kSwampDraws = {0.875, 0.625, 0.875};
constexpr int kSwampBandCells = 36;

TEST_F(SwampTest, PaintsTheCoreAlwaysAndItsBandByTheDraw) {
  qzedit::AllocateGrid(grid::kLand);
  std::vector<double> draws = kSwampDraws;
  draws.insert(draws.end(), kSwampBandCells, kRimSpares);
  UseDraws(draws);

  qzedit::PaintSwamp(75, 75);

  const std::vector<Cell> core =
      CellsOf({{75, 75, 76}, {76, 75, 77}, {77, 76, 77}, {78, 76, 78}, {79, 77, 78}});
  EXPECT_EQ(CellsHolding(grid::kSwamp), core);
  EXPECT_TRUE(AllDrawsTakenExactly());
}

// The code is tested last: the band's draws are made on water as well.
TEST_F(SwampTest, DrawsForEveryBandCellWhateverItHolds) {
  std::vector<double> draws = kSwampDraws;
  draws.insert(draws.end(), kSwampBandCells, kRimPaints);
  UseDraws(draws);

  qzedit::PaintSwamp(75, 75);

  EXPECT_TRUE(CellsHolding(grid::kSwamp).empty());
  EXPECT_TRUE(AllDrawsTakenExactly());
}

struct CoincidingSwampCase {
  uint8_t anchor_code;
  double length_draw, rim_draw;
  bool painted;

  friend std::ostream& operator<<(std::ostream& out, const CoincidingSwampCase& c) {
    return out << "anchor code " << int{c.anchor_code} << ", length draw " << c.length_draw
               << ", rim draw " << c.rim_draw;
  }
};

class CoincidingSwampTest : public BrushTest,
                            public ::testing::WithParamInterface<CoincidingSwampCase> {};

// F2 on the anchor: f = 0, L = nearest(RND + 0.5) is 0 or 1, and only the
// anchor (s = 0) lies in the band.
TEST_P(CoincidingSwampTest, PaintsAtMostTheAnchor) {
  const CoincidingSwampCase& c = GetParam();
  qzedit::AllocateGrid(grid::kLand);
  qzedit::SetCell(75, 75, c.anchor_code);
  UseDraws({0.5, 0.0, c.length_draw, c.rim_draw});

  qzedit::PaintSwamp(75, 75);

  const std::vector<Cell> expected = c.painted ? std::vector<Cell>{{75, 75}} : std::vector<Cell>{};
  EXPECT_EQ(CellsHolding(grid::kSwamp), expected);
  EXPECT_TRUE(AllDrawsTakenExactly());
}

INSTANTIATE_TEST_SUITE_P(
    Draws, CoincidingSwampTest,
    ::testing::Values(CoincidingSwampCase{grid::kLand, 0.25, kRimPaints, true},  // L = 1
                      CoincidingSwampCase{grid::kLand, 0.0, kRimPaints, true},   // L = 0
                      CoincidingSwampCase{grid::kLand, 0.25, kRimSpares, false},
                      CoincidingSwampCase{grid::kWater, 0.25, kRimPaints, false}));

// Only the landmass finds something to change on an all-water map.
TEST_F(BrushTest, OnAllWaterOnlyTheLandmassChangesCells) {
  qzedit::seed_random(100.0);
  qzedit::PaintForest(75, 75);
  qzedit::PaintSwamp(75, 75);
  qzedit::PaintRiver(75, 75);
  qzedit::PaintMountainRange(75, 75);
  EXPECT_EQ(CellsHolding(grid::kWater).size(), 150u * 150u);

  qzedit::PaintLandmass(75, 75, 40);
  EXPECT_FALSE(CellsHolding(grid::kLand).empty());
}

}  // namespace

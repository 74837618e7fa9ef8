// CreateWorld: where its centres come from, how many calls of each brush it
// makes, and what it may change.
#include <gtest/gtest.h>

#include <iterator>
#include <utility>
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
using brush_test::UseDraws;

using CreateWorldTest = BrushTest;

// The draw that makes RandomInt(lo, hi) give the value.
double DrawFor(int value, int lo, int hi) { return (value - lo + 0.5) / (hi - lo); }

// After the centres every draw is 0.5: each offset is 0, each landmass a
// disc of radius at most 3 around its centre, and the decorations find land
// only there.
TEST_F(CreateWorldTest, TheFirstTwentyDrawsPlaceTheCentresRowFirst) {
  const Cell centres[] = {{10, 5},  {40, 20}, {70, 35},  {100, 12}, {130, 28},
                          {20, 80}, {50, 95}, {80, 110}, {110, 76}, {140, 100}};
  std::vector<double> draws;
  for (int i = 0; i < 10; ++i) {
    draws.push_back(DrawFor(centres[i].first, 1, 150));
    draws.push_back(i < 5 ? DrawFor(centres[i].second, 1, 37)
                          : DrawFor(centres[i].second, 76, 113));
  }
  draws.insert(draws.end(), 20000, 0.5);
  qzedit::use_fixed_random(draws);

  qzedit::CreateWorld();

  for (const auto& [row, column] : centres) {
    EXPECT_NE(qzedit::CellCode(row, column), grid::kWater) << row << ", " << column;
  }
  for (int row = 1; row <= grid::kMapSide; ++row) {
    for (int column = 1; column <= grid::kMapSide; ++column) {
      if (qzedit::CellCode(row, column) == grid::kWater) continue;
      bool near_a_centre = false;
      for (const auto& [r, c] : centres)
        near_a_centre |= qzedit::CellDistance(r, c, row, column) <= 3;
      EXPECT_TRUE(near_a_centre) << row << ", " << column;
    }
  }
}

// On an all-mountain map no brush finds its code, so the draws are the fixed
// ones, all 0.5: 20 for the centres; per centre 2 offsets and 2 x (5 for a
// landmass + 3 x (2 offsets + 3 landmasses of 5)); per decoration 2 offsets
// and 110 for a range, 32 for a river, 3 + 9 band cells for a swamp
// (F2 two columns right, L = 3), 3 for a forest.
TEST_F(CreateWorldTest, MakesTheDocumentedNumberOfBrushCalls) {
  qzedit::AllocateGrid(grid::kMountain);
  constexpr int kLand = 10 * (2 + 2 * (5 + 3 * (2 + 3 * 5)));
  constexpr int kRanges = 80 * (2 + 110);
  constexpr int kRivers = 80 * (2 + 32);
  constexpr int kSwamps = 80 * (2 + 3 + 9);
  constexpr int kForests = 50 * (2 + 3);
  UseDraws(std::vector<double>(20 + kLand + kRanges + kRivers + kSwamps + kForests, 0.5));

  qzedit::CreateWorld();

  EXPECT_TRUE(AllDrawsTakenExactly());
  EXPECT_EQ(CellsHolding(grid::kMountain).size(), 150u * 150u);
}

// The world as the editor's documentation tells it, brush by brush: ten
// centres, two landmasses of 40 and three groups of 10, 12 and 10 per centre,
// then eight mountain ranges, eight rivers, eight swamps and five forests
// per centre, each at offsets of -50 to 49.
void DocumentedWorld() {
  struct Centre {
    int row, column;
  };
  Centre centres[10];
  for (int i = 0; i < 10; ++i) {
    centres[i].row = qzedit::RandomInt(1, 150);
    centres[i].column = i < 5 ? qzedit::RandomInt(1, 37) : qzedit::RandomInt(76, 113);
  }
  for (const Centre& centre : centres) {
    const int r = centre.row + qzedit::RandomInt(-10, 10);
    const int c = centre.column + qzedit::RandomInt(-10, 10);
    for (int big = 0; big < 2; ++big) {
      qzedit::PaintLandmass(r, c, 40);
      for (int group = 0; group < 3; ++group) {
        const int r2 = r + qzedit::RandomInt(-20, 20);
        const int c2 = c + qzedit::RandomInt(-20, 20);
        for (int size : {10, 12, 10}) qzedit::PaintLandmass(r2, c2, size);
      }
    }
  }
  const std::pair<void (*)(int, int), int> decorations[] = {
      {qzedit::PaintMountainRange, 8},
      {qzedit::PaintRiver, 8},
      {qzedit::PaintSwamp, 8},
      {qzedit::PaintForest, 5},
  };
  for (const auto& [brush, times] : decorations) {
    for (const Centre& centre : centres) {
      for (int n = 0; n < times; ++n) {
        const int r = centre.row + qzedit::RandomInt(-50, 50);
        const int c = centre.column + qzedit::RandomInt(-50, 50);
        brush(r, c);
      }
    }
  }
}

// Draws at the ends of their ranges (0.99 and 0.0 among others) set a size
// of 10 apart from one of 12 and an offset of -50 apart from one of -49,
// which middle draws would not.
std::vector<double> SeparatingDraws() {
  constexpr double kPattern[] = {0.99, 0.0, 0.5, 0.0, 0.99, 0.25, 0.75, 0.0, 0.6};
  std::vector<double> draws;
  for (int i = 0; i < 400000; ++i) draws.push_back(kPattern[i % std::size(kPattern)]);
  return draws;
}

TEST_F(CreateWorldTest, IsTheDocumentedSequenceOfBrushes) {
  qzedit::use_fixed_random(SeparatingDraws());
  DocumentedWorld();
  const std::vector<Cell> land = CellsHolding(grid::kLand);
  const std::vector<Cell> mountains = CellsHolding(grid::kMountain);
  const std::vector<Cell> swamps = CellsHolding(grid::kSwamp);
  const std::vector<Cell> forests = CellsHolding(grid::kForest);
  ASSERT_FALSE(land.empty());
  ASSERT_FALSE(mountains.empty());

  qzedit::AllocateGrid(grid::kWater);
  qzedit::use_fixed_random(SeparatingDraws());
  qzedit::CreateWorld();

  EXPECT_EQ(CellsHolding(grid::kLand), land);
  EXPECT_EQ(CellsHolding(grid::kMountain), mountains);
  EXPECT_EQ(CellsHolding(grid::kSwamp), swamps);
  EXPECT_EQ(CellsHolding(grid::kForest), forests);
}

TEST_F(CreateWorldTest, OnAllWaterRaisesLandAndDecoratesIt) {
  qzedit::seed_random(43200.0);
  qzedit::CreateWorld();
  EXPECT_FALSE(CellsHolding(grid::kLand).empty());
  EXPECT_FALSE(CellsHolding(grid::kMountain).empty());
  EXPECT_FALSE(CellsHolding(grid::kSwamp).empty());
  EXPECT_FALSE(CellsHolding(grid::kForest).empty());
}

// Without water no landmass paints; the decorations turn land only into
// mountain, water, swamp and forest.
TEST_F(CreateWorldTest, WithoutWaterOnlyLandChanges) {
  qzedit::AllocateGrid(grid::kLand);
  qzedit::SetCell(75, 75, grid::kNone);
  qzedit::seed_random(1.0);
  qzedit::CreateWorld();
  EXPECT_EQ(qzedit::CellCode(75, 75), grid::kNone);
  const size_t cells = CellsHolding(grid::kLand).size() + CellsHolding(grid::kMountain).size() +
                       CellsHolding(grid::kWater).size() + CellsHolding(grid::kSwamp).size() +
                       CellsHolding(grid::kForest).size();
  EXPECT_EQ(cells, 150u * 150u - 1u);
  EXPECT_FALSE(CellsHolding(grid::kWater).empty());
}

// A second world is added on top: the first world's mountains, swamps and
// forests stay where they are, since no brush replaces them.
TEST_F(CreateWorldTest, ASecondRunAddsOnTopOfTheFirst) {
  qzedit::seed_random(7.0);
  qzedit::CreateWorld();
  std::vector<std::vector<Cell>> kept;
  for (uint8_t code : {grid::kMountain, grid::kSwamp, grid::kForest}) {
    kept.push_back(CellsHolding(code));
  }
  const size_t water_before = CellsHolding(grid::kWater).size();

  qzedit::CreateWorld();

  int n = 0;
  for (uint8_t code : {grid::kMountain, grid::kSwamp, grid::kForest}) {
    for (const auto& [row, column] : kept[n]) EXPECT_EQ(qzedit::CellCode(row, column), code);
    ++n;
  }
  EXPECT_LT(CellsHolding(grid::kWater).size(), water_before);
}

}  // namespace

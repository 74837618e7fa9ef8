// The majority rule of the screens of characters, square by square.
#include "qzmap/shrunk_map.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/colour_numbers.h"

namespace {

using namespace platform::colours;

struct Square {
  const char* what;
  std::vector<grid::TerrainCode> cells;  // top-left, top-right, bottom-left, bottom-right
  int colour;
};

// clang-format off
const Square kSquares[] = {
  {"all one terrain",          {grid::kLand, grid::kLand, grid::kLand, grid::kLand},          kGreen},
  {"three against one",        {grid::kWater, grid::kForest, grid::kForest, grid::kForest},   kLightGreen},
  {"a tie: the first cell",    {grid::kSwamp, grid::kLand, grid::kLand, grid::kSwamp},        kLightBlue},
  {"a tie, other way round",   {grid::kLand, grid::kSwamp, grid::kSwamp, grid::kLand},        kGreen},
  {"four different: the first", {grid::kMountain, grid::kLand, grid::kSwamp, grid::kForest},  kBrown},
  {"unset and unknown count as the water's blue",
                               {grid::kMountain, grid::kNone, grid::TerrainCode{77}, grid::kWater}, kBlue},
};
// clang-format on

TEST(ShrunkMapTest, EachSquareTakesTheColourOfMostOfItsCells) {
  for (const Square& square : kSquares) {
    grid::TerrainGrid map;
    map.cells.fill(grid::kWater);
    map.at(0, 0) = square.cells[0];
    map.at(0, 1) = square.cells[1];
    map.at(1, 0) = square.cells[2];
    map.at(1, 1) = square.cells[3];
    const qzmap::ShrunkMap shrunk = qzmap::shrink_map(map, 2);
    EXPECT_EQ(shrunk.at(0, 0), square.colour) << square.what;
  }
}

TEST(ShrunkMapTest, SideOneKeepsEveryCell) {
  grid::TerrainGrid map;
  map.at(149, 149) = grid::kForest;
  map.at(0, 1) = grid::kMountain;
  const qzmap::ShrunkMap shrunk = qzmap::shrink_map(map, 1);
  EXPECT_EQ(shrunk.width, 150);
  EXPECT_EQ(shrunk.height, 150);
  EXPECT_EQ(shrunk.at(149, 149), kLightGreen);
  EXPECT_EQ(shrunk.at(1, 0), kBrown);
  EXPECT_EQ(shrunk.at(0, 0), kBlue);
}

TEST(ShrunkMapTest, TheLastSquaresHoldWhatIsLeftOfTheMap) {
  grid::TerrainGrid map;
  map.cells.fill(grid::kWater);
  map.at(148, 148) = grid::kLand;  // one of the four cells of the last square
  const qzmap::ShrunkMap shrunk = qzmap::shrink_map(map, 4);
  ASSERT_EQ(shrunk.width, 38);
  ASSERT_EQ(shrunk.height, 38);
  EXPECT_EQ(shrunk.at(37, 37), kBlue);
  map.at(149, 149) = grid::kLand;  // two against two: the first wins
  EXPECT_EQ(qzmap::shrink_map(map, 4).at(37, 37), kGreen);
}

TEST(ShrunkMapTest, TheSideFitsTheColumns) {
  struct Case {
    int columns;
    int side;
  };
  for (const Case& c : {Case{200, 1}, Case{150, 1}, Case{149, 2}, Case{80, 2}, Case{75, 2},
                        Case{74, 3}, Case{50, 3}, Case{1, 150}, Case{0, 150}}) {
    EXPECT_EQ(qzmap::side_for_columns(c.columns), c.side) << c.columns << " columns";
  }
}

}  // namespace

// The rounding of reals, RandomInt, CellDistance and the wrapping of coordinates the brushes rely
// on.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <vector>

#include "editor/brush_rounding.h"
#include "editor/brushes.h"
#include "editor/map_cells.h"
#include "editor/random_source.h"

namespace {

using qzedit::CellDistance;
using qzedit::RandomInt;

// The editor rounds without libm: every tie, the values beside each, the
// largest and the special values round as the library's nearbyint does.
TEST(RoundHalfEvenTest, RoundsAsNearbyintDoes) {
  std::vector<double> values = {0x1p52,
                                -0x1p52,
                                0x1p52 + 1,
                                0x1p53 + 2,
                                1e300,
                                -1e300,
                                0.0,
                                -0.0,
                                0x1p-1074,
                                std::numeric_limits<double>::infinity(),
                                -std::numeric_limits<double>::infinity()};
  for (double whole = -6; whole <= 6; ++whole) {
    for (double tie : {whole + 0.5, whole - 0.5}) {
      values.insert(values.end(), {tie, std::nextafter(tie, 0x1p60), std::nextafter(tie, -0x1p60)});
    }
  }
  values.insert(values.end(), {0x1p51 + 0.5, 0x1p51 + 1.5, 0x1p52 - 0.5, -(0x1p52 - 1.5)});
  for (double x : values) {
    EXPECT_EQ(std::signbit(qzedit::round_half_even(x)), std::signbit(std::nearbyint(x))) << x;
    EXPECT_EQ(qzedit::round_half_even(x), std::nearbyint(x)) << x;
  }
  EXPECT_TRUE(std::isnan(qzedit::round_half_even(std::nan(""))));
}

struct RandomIntCase {
  int lo, hi;
  double draw;
  int expected;

  friend std::ostream& operator<<(std::ostream& out, const RandomIntCase& c) {
    return out << "RandomInt(" << c.lo << ", " << c.hi << ") with " << c.draw;
  }
};

class RandomIntTest : public ::testing::TestWithParam<RandomIntCase> {};

TEST_P(RandomIntTest, IsLoPlusTheFloorOfTheRangeTimesTheDraw) {
  const RandomIntCase& c = GetParam();
  qzedit::use_fixed_random({c.draw});
  EXPECT_EQ(RandomInt(c.lo, c.hi), c.expected);
}

constexpr double kLargestDraw = 1.0 - 1.0 / (1 << 24);

INSTANTIATE_TEST_SUITE_P(
    Draws, RandomIntTest,
    ::testing::Values(RandomIntCase{-20, 20, 0.0, -20}, RandomIntCase{-20, 20, 0.5, 0},
                      RandomIntCase{-20, 20, 0.51, 0}, RandomIntCase{-20, 20, 0.4999, -1},
                      RandomIntCase{-20, 20, kLargestDraw, 19}, RandomIntCase{1, 150, 0.0, 1},
                      RandomIntCase{1, 150, kLargestDraw, 149}, RandomIntCase{1, 37, 0.5, 19},
                      RandomIntCase{76, 113, kLargestDraw, 112},
                      RandomIntCase{-10, 10, 0.0625, -9}));

TEST(RandomIntRangeTest, NeverYieldsHi) {
  qzedit::seed_random(1234.56);
  for (int n = 0; n < 20000; ++n) {
    const int offset = RandomInt(-20, 20);
    ASSERT_GE(offset, -20);
    ASSERT_LT(offset, 20);
    const int row = RandomInt(1, 150);
    ASSERT_GE(row, 1);
    ASSERT_LT(row, 150);
  }
}

struct DistanceCase {
  int r1, c1, r2, c2;
  int expected;

  friend std::ostream& operator<<(std::ostream& out, const DistanceCase& c) {
    return out << "(" << c.r1 << ", " << c.c1 << ") to (" << c.r2 << ", " << c.c2 << ")";
  }
};

class CellDistanceTest : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(CellDistanceTest, IsTheNearestWholeNumber) {
  const DistanceCase& c = GetParam();
  EXPECT_EQ(CellDistance(c.r1, c.c1, c.r2, c.c2), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cells, CellDistanceTest,
                         ::testing::Values(DistanceCase{0, 0, 0, 0, 0},     //
                                           DistanceCase{0, 0, 1, 1, 1},     // 1.414
                                           DistanceCase{0, 0, 2, 1, 2},     // 2.236
                                           DistanceCase{0, 0, 2, 2, 3},     // 2.828
                                           DistanceCase{5, 5, 2, 1, 5},     // exact
                                           DistanceCase{0, 0, 3, 3, 4},     // 4.243
                                           DistanceCase{0, 0, 1, 3, 3},     // 3.162
                                           DistanceCase{-3, 7, 3, -1, 10},  // across zero
                                           DistanceCase{1, 1, 150, 150, 211}));

TEST(WrapCoordTest, BringsCoordinatesOneMapWidthOffIntoTheMap) {
  const int cases[][2] = {{-149, 1}, {0, 150}, {1, 1}, {150, 150}, {151, 1}, {300, 150}};
  for (const auto& c : cases) EXPECT_EQ(qzedit::WrapCoord(c[0]), c[1]) << c[0];
}

}  // namespace

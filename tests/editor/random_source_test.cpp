#include "editor/random_source.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qzedit::RND;

constexpr double kStep = 1.0 / (1 << 24);

TEST(RandomSourceTest, DrawsAreIn0To1InStepsOf2ToTheMinus24) {
  qzedit::seed_random(45296.78);
  for (int n = 0; n < 10000; ++n) {
    const double draw = RND();
    ASSERT_GE(draw, 0.0);
    ASSERT_LT(draw, 1.0);
    const double steps = draw / kStep;
    ASSERT_EQ(steps, std::floor(steps)) << draw;
  }
}

TEST(RandomSourceTest, DrawsSpreadOverTheWholeRange) {
  qzedit::seed_random(0.0);
  int in_each_quarter[4] = {};
  for (int n = 0; n < 4000; ++n) ++in_each_quarter[static_cast<int>(4 * RND())];
  for (int count : in_each_quarter) EXPECT_NEAR(count, 1000, 150);
}

TEST(RandomSourceTest, TheSameTimeOfDayGivesTheSameSequenceAndTheNextHundredthAnother) {
  qzedit::seed_random(3600.25);
  const double first[] = {RND(), RND(), RND()};
  qzedit::seed_random(3600.25);
  EXPECT_EQ(RND(), first[0]);
  EXPECT_EQ(RND(), first[1]);
  EXPECT_EQ(RND(), first[2]);
  qzedit::seed_random(3600.26);
  EXPECT_NE(RND(), first[0]);
}

TEST(RandomSourceTest, AFixedSequenceComesInOrderAndRepeats) {
  qzedit::use_fixed_random({0.5, 0.0, 0.99});
  const double expected[] = {0.5, 0.0, 0.99, 0.5, 0.0, 0.99, 0.5};
  for (double draw : expected) EXPECT_EQ(RND(), draw);
}

TEST(RandomSourceTest, SeedingEndsTheFixedSequence) {
  qzedit::use_fixed_random({0.5});
  qzedit::seed_random(10.0);
  EXPECT_NE(RND(), 0.5);
}

}  // namespace

#include "mapgen/random.h"

#include <gtest/gtest.h>

#include "dos/clock.h"
#include "mapgen/globals.h"

namespace {

using mapgen::qz;

// From state 0x1234 the states are state * 22695477 + 1 mod 2^32:
//   0x9FD79CC5, 0xABA97ACA, 0x2283F7D3, 0x4E0298B0
// whose bits 16-30 are the draws 8151, 11177, 8835, 19970; random(150) is
// draw * 150 / 32768: 37, 51, 40, 91.
TEST(Random, FollowsTheLinearCongruentialSequence) {
  qz = {};
  qz.random_state = 0x1234;
  EXPECT_EQ(mapgen::random(150), 37);
  EXPECT_EQ(qz.random_state, 0x9FD79CC5u);
  EXPECT_EQ(mapgen::random(150), 51);
  EXPECT_EQ(mapgen::random(150), 40);
  EXPECT_EQ(mapgen::random(150), 91);
  EXPECT_EQ(qz.random_state, 0x4E0298B0u);
}

// The fifth state is 0x4EEF3C71, draw 20207: random(32768) returns the draw.
TEST(Random, ReturnsTheDrawScaledToTheRange) {
  qz = {};
  qz.random_state = 0x4E0298B0u;
  EXPECT_EQ(mapgen::random(32768), 20207);
  qz.random_state = 0x4E0298B0u;
  EXPECT_EQ(mapgen::random(1), 0);
}

TEST(Random, TwoDrawsAtOnceAreTwoDrawsInARow) {
  for (uint32_t seed : {0u, 1u, 0x1234u, 0xFFFFu, 0x7FFF0000u, 0xFFFFFFFFu}) {
    uint32_t one_by_one = seed;
    const int32_t first = mapgen::random_from(one_by_one, 150);
    const int32_t second = mapgen::random_from(one_by_one, 3);
    uint32_t at_once = seed;
    const mapgen::TwoDraws both = mapgen::two_from(at_once, 150, 3);
    EXPECT_EQ(both.first, first) << seed;
    EXPECT_EQ(both.second, second) << seed;
    EXPECT_EQ(at_once, one_by_one) << seed;
  }
}

// A leap of some steps lands where as many single steps do.
TEST(Random, ALeapIsStepsInARow) {
  for (uint32_t seed : {0u, 1u, 0x1234u, 0xFFFFu, 0x7FFF0000u, 0xFFFFFFFFu}) {
    const uint32_t leaps[] = {mapgen::state_after<1>(seed), mapgen::state_after<2>(seed),
                              mapgen::state_after<3>(seed), mapgen::state_after<4>(seed)};
    uint32_t stepped = seed;
    for (const uint32_t leap : leaps) {
      mapgen::random_from(stepped, 1);
      EXPECT_EQ(leap, stepped) << seed;
    }
  }
}

TEST(Random, RandomizeKeepsTheLow16BitsOfTheCalendarTime) {
  qz = {};
  qz.random_state = 0xFFFFFFFFu;
  const auto before = static_cast<uint32_t>(platform::calendar_seconds()) & 0xFFFF;
  mapgen::randomize();
  const auto after = static_cast<uint32_t>(platform::calendar_seconds()) & 0xFFFF;
  EXPECT_TRUE(qz.random_state == before || qz.random_state == after) << qz.random_state;
}

}  // namespace

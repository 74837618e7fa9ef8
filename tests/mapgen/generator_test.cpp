#include "mapgen/generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>

#include "mapgen/globals.h"
#include "test_support.h"

namespace {

using mapgen::qz;
using mapgen_test::MapgenTest;

class GeneratorTest : public MapgenTest {
 protected:
  void generate(uint32_t seed, const char* config = nullptr) {
    if (config) mapgen_test::write_file("QZMAPGEN.CFG", config);
    qz.random_state = seed;
    mapgen::gener_map();
  }

  int64_t cells_of(grid::TerrainCode code) const {
    return std::count(qz.map.cells.begin(), qz.map.cells.end(), code);
  }

  std::set<int> codes_present() const {
    return std::set<int>(qz.map.cells.begin(), qz.map.cells.end());
  }
};

// FNV-1a over the 22500 cells. The two known values were checked against a
// separate, plain transcription of the generation steps.
uint64_t checksum(const grid::TerrainGrid& map) {
  uint64_t hash = 14695981039346656037ull;
  for (grid::TerrainCode code : map.cells) {
    hash ^= static_cast<uint8_t>(code);
    hash *= 1099511628211ull;
  }
  return hash;
}

TEST_F(GeneratorTest, ReproducesTheKnownMapOfASeed) {
  generate(1);
  EXPECT_EQ(checksum(qz.map), 0x450b96c185aea99dull);
}

TEST_F(GeneratorTest, ReproducesTheKnownMapOfACustomConfiguration) {
  generate(0xBEEF, "0\n40\n20\n10\n20\n");
  EXPECT_EQ(checksum(qz.map), 0x9d25d426dd0bf151ull);
}

TEST_F(GeneratorTest, SameSeedGivesTheSameMap) {
  generate(777);
  const grid::TerrainGrid first = qz.map;
  generate(777);
  EXPECT_EQ(first.cells, qz.map.cells);
}

// Many seeds and mixes at once: the maps, and the state each leaves the
// random sequence in (so the same number of draws was taken), folded into
// one FNV-1a value. Recorded from the generator before its ocean walk was
// rewritten; any change to a single cell or draw of any of them shows.
TEST_F(GeneratorTest, ReproducesTheKnownMapsOfManySeedsAndMixes) {
  struct Mix {
    const char* config;  // nullptr: no file, the defaults
    uint32_t seeds;
  };
  const Mix mixes[] = {
      {nullptr, 300},
      {"0\n40\n20\n10\n20\n", 40},
      {"0\n0\n10\n5\n15\n", 20},
      {"0\n100\n0\n0\n0\n", 6},
      {"0\n90\n5\n2\n3\n", 20},
      {"0\n10\n30\n30\n30\n", 20},
  };
  uint64_t hash = 14695981039346656037ull;
  auto fold = [&hash](uint64_t value) {
    hash ^= value;
    hash *= 1099511628211ull;
  };
  uint32_t seed = 0;
  for (const Mix& mix : mixes) {
    for (uint32_t i = 0; i < mix.seeds; ++i, seed += 211) {
      std::remove("QZMAPGEN.CFG");
      generate(seed & 0xFFFF, mix.config);
      fold(checksum(qz.map));
      fold(qz.random_state);
    }
  }
  EXPECT_EQ(hash, 0x050822b8acd585abull);
}

class GeneratorSeeds : public GeneratorTest, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(GeneratorSeeds, LeavesACompleteMapAndAllRemainingAtZero) {
  generate(GetParam());
  EXPECT_EQ(cells_of(grid::kNone), 0);
  EXPECT_GE(cells_of(grid::kWater), 5 * (qz.num_water / 5));
  EXPECT_EQ(codes_present(), (std::set<int>{1, 2, 6, 9, 10}));
  for (int row : {13, 15, 17, 19}) EXPECT_EQ(mapgen_test::screen_text(47, row, 5), "    0");
  EXPECT_EQ(qz.saved, 0) << "a generated map is not on disk yet";
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratorSeeds, ::testing::Values(0u, 1u, 4660u, 65535u));

TEST_F(GeneratorTest, HalfWaterHalfForestLeavesOnlyWaterAndForest) {
  generate(5, "0\n50\n0\n0\n50\n");
  EXPECT_EQ(codes_present(), (std::set<int>{1, 10}));
}

TEST_F(GeneratorTest, NoWaterMakesEveryCellLandFirst) {
  generate(5, "0\n0\n10\n5\n15\n");
  EXPECT_EQ(cells_of(grid::kWater), 0);
  EXPECT_EQ(qz.num_land, grid::kMapCells);
}

TEST_F(GeneratorTest, AllWaterEndsWhenNoCellIsLeft) {
  generate(5, "0\n100\n0\n0\n0\n");
  EXPECT_EQ(cells_of(grid::kWater), grid::kMapCells);
  EXPECT_EQ(mapgen_test::screen_text(47, 13, 5), "    0");
}

// Forest and swamp together want more cells than the land has: both quotas
// are lowered in the same pass until they fit, so each loses the same number
// of cells (the land left over is 0 or 1 cell).
TEST_F(GeneratorTest, ForestAndSwampQuotasShrinkTogetherToFitTheLand) {
  generate(5, "0\n50\n0\n30\n20\n");
  const int64_t land = grid::kMapCells - cells_of(grid::kWater);
  const int64_t forest_wanted = grid::kMapCells * 20 / 100;
  const int64_t swamp_wanted = grid::kMapCells * 30 / 100;
  ASSERT_GT(forest_wanted + swamp_wanted, land);
  const int64_t passes = (forest_wanted + swamp_wanted - land + 1) / 2;
  EXPECT_EQ(cells_of(grid::kForest), forest_wanted - passes);
  EXPECT_EQ(cells_of(grid::kSwamp), swamp_wanted - passes);
  EXPECT_LE(cells_of(grid::kLand), 1);
}

TEST_F(GeneratorTest, NoForestOrSwampPlacesNone) {
  generate(5, "0\n50\n10\n0\n0\n");
  EXPECT_EQ(cells_of(grid::kForest), 0);
  EXPECT_EQ(cells_of(grid::kSwamp), 0);
  EXPECT_EQ(mapgen_test::screen_text(47, 15, 5), "    0");
  EXPECT_EQ(mapgen_test::screen_text(47, 17, 5), "    0");
}

TEST_F(GeneratorTest, StartsFromAnEmptyGrid) {
  qz.map.cells.fill(7);
  generate(5);
  EXPECT_EQ(cells_of(7), 0);
}

}  // namespace

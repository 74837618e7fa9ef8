// Counts, land masses and bodies of water, joined across the wrapping edges.
#include "qzmap/map_stats.h"

#include <gtest/gtest.h>

#include "fixture_maps.h"
#include "qzmap/terrains.h"

namespace {

int cells_of(const qzmap::MapStats& stats, grid::TerrainCode code) {
  const auto terrains = qzmap::known_terrains();
  for (size_t at = 0; at < terrains.size(); ++at) {
    if (terrains[at].code == code) return stats.terrain_cells[at];
  }
  return -1;
}

TEST(MapStatsTest, TheFixedMapHasItsKnownCountsAndShapes) {
  const qzmap::MapStats stats = qzmap::map_stats(qzmap_test::fixed_map());
  EXPECT_EQ(cells_of(stats, grid::kWater), 22450);
  EXPECT_EQ(cells_of(stats, grid::kLand), 32);
  EXPECT_EQ(cells_of(stats, grid::kMountain), 8);
  EXPECT_EQ(cells_of(stats, grid::kSwamp), 5);
  EXPECT_EQ(cells_of(stats, grid::kForest), 5);
  EXPECT_EQ(cells_of(stats, grid::kNone), 0);
  EXPECT_EQ(stats.unknown_cells, 0);
  EXPECT_EQ(stats.land_masses.count, 5);
  EXPECT_EQ(stats.land_masses.largest, (std::vector<int>{16, 16, 9, 8, 1}));
  EXPECT_EQ(stats.water_bodies.count, 2);
  EXPECT_EQ(stats.water_bodies.largest, (std::vector<int>{22441, 9}));
}

TEST(MapStatsTest, AStripAcrossTheEdgesIsOneLandMassAndCutsNoWater) {
  grid::TerrainGrid map;
  map.cells.fill(grid::kWater);
  for (int at = 0; at < grid::kMapColumns; ++at) {
    map.at(0, at) = grid::kLand;      // the top edge, joined to the bottom row below
    map.at(at, 149) = grid::kForest;  // the right edge
  }
  map.at(149, 0) = grid::kMountain;  // only the wrap joins these to the rest
  map.at(75, 0) = grid::kSwamp;
  const qzmap::MapStats stats = qzmap::map_stats(map);
  EXPECT_EQ(stats.land_masses.count, 1);
  EXPECT_EQ(stats.land_masses.largest, (std::vector<int>{301}));
  EXPECT_EQ(stats.water_bodies.count, 1);
}

TEST(MapStatsTest, OnlyTheTenLargestAreListedButAllAreCounted) {
  grid::TerrainGrid map;
  map.cells.fill(grid::kWater);
  for (int island = 0; island < 12; ++island) {
    for (int length = 0; length <= island; ++length)
      map.at(2 * island + 1, length + 1) = grid::kLand;
  }
  const qzmap::MapStats stats = qzmap::map_stats(map);
  EXPECT_EQ(stats.land_masses.count, 12);
  EXPECT_EQ(stats.land_masses.largest, (std::vector<int>{12, 11, 10, 9, 8, 7, 6, 5, 4, 3}));
}

TEST(MapStatsTest, UnsetAndUnknownCellsAreNeitherLandNorWater) {
  grid::TerrainGrid map;  // all unset
  map.at(5, 5) = grid::kLand;
  map.at(5, 6) = grid::TerrainCode{3};
  map.at(5, 7) = grid::kLand;
  map.at(9, 9) = grid::kWater;
  map.at(9, 10) = grid::TerrainCode{120};
  const qzmap::MapStats stats = qzmap::map_stats(map);
  EXPECT_EQ(cells_of(stats, grid::kNone), 22495);
  EXPECT_EQ(stats.unknown_cells, 2);
  EXPECT_EQ(stats.land_masses.count, 2);
  EXPECT_EQ(stats.water_bodies.count, 1);
  EXPECT_EQ(stats.water_bodies.largest, (std::vector<int>{1}));
}

}  // namespace

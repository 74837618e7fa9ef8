#include "fixture_maps.h"

namespace qzmap_test {

namespace {

void fill(grid::TerrainGrid& map, int top, int left, int bottom, int right,
          grid::TerrainCode code) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) map.at(row, column) = code;
  }
}

}  // namespace

grid::TerrainGrid fixed_map() {
  grid::TerrainGrid map;
  map.cells.fill(grid::kWater);
  for (int top : {0, 148}) {
    for (int left : {0, 148}) fill(map, top, left, top + 1, left + 1, grid::kLand);
  }
  fill(map, 10, 10, 12, 12, grid::kMountain);
  map.at(11, 11) = grid::kForest;
  fill(map, 20, 20, 21, 21, grid::kForest);
  fill(map, 22, 20, 23, 21, grid::kSwamp);
  map.at(50, 50) = grid::kSwamp;
  fill(map, 100, 100, 104, 104, grid::kLand);
  fill(map, 101, 101, 103, 103, grid::kWater);
  return map;
}

std::string map_bytes(const grid::TerrainGrid& map) {
  return std::string(reinterpret_cast<const char*>(map.cells.data()), map.cells.size());
}

}  // namespace qzmap_test

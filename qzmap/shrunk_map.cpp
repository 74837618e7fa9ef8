#include "qzmap/shrunk_map.h"

#include <algorithm>
#include <array>

#include "qzmap/terrains.h"

namespace qzmap {

namespace {

constexpr int kValueCount = 256;

using ValueOf = uint8_t (*)(grid::TerrainCode code);

int majority_value(const grid::TerrainGrid& map, int top, int left, int side, ValueOf value_of) {
  const int bottom = std::min(top + side, grid::kMapRows);
  const int right = std::min(left + side, grid::kMapColumns);
  std::array<int, kValueCount> counts{};
  for (int row = top; row < bottom; ++row) {
    for (int column = left; column < right; ++column) ++counts[value_of(map.at(row, column))];
  }
  const int most = *std::max_element(counts.begin(), counts.end());
  for (int row = top; row < bottom; ++row) {
    for (int column = left; column < right; ++column) {
      const int value = value_of(map.at(row, column));
      if (counts[static_cast<size_t>(value)] == most) return value;
    }
  }
  return 0;  // not reached: the square holds at least one cell
}

uint8_t colour_value(grid::TerrainCode code) { return static_cast<uint8_t>(picture_colour(code)); }

}  // namespace

ShrunkMap shrink_map_by(const grid::TerrainGrid& map, int side, ValueOf value_of) {
  ShrunkMap shrunk;
  shrunk.width = (grid::kMapColumns + side - 1) / side;
  shrunk.height = (grid::kMapRows + side - 1) / side;
  shrunk.values.reserve(static_cast<size_t>(shrunk.width) * static_cast<size_t>(shrunk.height));
  for (int y = 0; y < shrunk.height; ++y) {
    for (int x = 0; x < shrunk.width; ++x) {
      shrunk.values.push_back(
          static_cast<uint8_t>(majority_value(map, y * side, x * side, side, value_of)));
    }
  }
  return shrunk;
}

ShrunkMap shrink_map(const grid::TerrainGrid& map, int side) {
  return shrink_map_by(map, side, colour_value);
}

int side_for_columns(int columns) {
  return (grid::kMapColumns + std::max(columns, 1) - 1) / std::max(columns, 1);
}

}  // namespace qzmap

#include "qzmap/shrunk_map.h"

#include <algorithm>
#include <array>

#include "qzmap/terrains.h"

namespace qzmap {

namespace {

constexpr int kColourCount = 16;

int majority_colour(const grid::TerrainGrid& map, int top, int left, int side) {
  const int bottom = std::min(top + side, grid::kMapRows);
  const int right = std::min(left + side, grid::kMapColumns);
  std::array<int, kColourCount> counts{};
  for (int row = top; row < bottom; ++row) {
    for (int column = left; column < right; ++column) ++counts[picture_colour(map.at(row, column))];
  }
  const int most = *std::max_element(counts.begin(), counts.end());
  for (int row = top; row < bottom; ++row) {
    for (int column = left; column < right; ++column) {
      const int colour = picture_colour(map.at(row, column));
      if (counts[colour] == most) return colour;
    }
  }
  return 0;  // not reached: the square holds at least one cell
}

}  // namespace

ShrunkMap shrink_map(const grid::TerrainGrid& map, int side) {
  ShrunkMap shrunk;
  shrunk.width = (grid::kMapColumns + side - 1) / side;
  shrunk.height = (grid::kMapRows + side - 1) / side;
  shrunk.colours.reserve(static_cast<size_t>(shrunk.width) * static_cast<size_t>(shrunk.height));
  for (int y = 0; y < shrunk.height; ++y) {
    for (int x = 0; x < shrunk.width; ++x) {
      shrunk.colours.push_back(
          static_cast<uint8_t>(majority_colour(map, y * side, x * side, side)));
    }
  }
  return shrunk;
}

int side_for_columns(int columns) {
  return (grid::kMapColumns + std::max(columns, 1) - 1) / std::max(columns, 1);
}

}  // namespace qzmap

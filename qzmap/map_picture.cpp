#include "qzmap/map_picture.h"

#include <algorithm>

#include "pc/colour_numbers.h"
#include "qzmap/terrains.h"

namespace qzmap {

platform::PcColourImage map_picture(const grid::TerrainGrid& map, int scale) {
  platform::PcColourImage picture(grid::kMapColumns * scale, grid::kMapRows * scale);
  const auto width = static_cast<size_t>(picture.width);
  for (int row = 0; row < grid::kMapRows; ++row) {
    // A map row's first line of pixels, then copies of it for the rest.
    uint8_t* line = picture.colours.data() + size_t(row) * size_t(scale) * width;
    uint8_t* pixel = line;
    for (int column = 0; column < grid::kMapColumns; ++column) {
      const auto colour = static_cast<uint8_t>(picture_colour(map.at(row, column)));
      pixel = std::fill_n(pixel, scale, colour);
    }
    for (int copy = 1; copy < scale; ++copy) std::copy_n(line, width, line + size_t(copy) * width);
  }
  return picture;
}

void mark_cells(platform::PcColourImage& picture, const std::vector<int>& cells, int scale) {
  constexpr uint8_t white = platform::colours::kWhite;
  for (int cell : cells) {
    const int left = cell % grid::kMapColumns * scale;
    const int top = cell / grid::kMapColumns * scale;
    const int right = left + scale - 1;
    const int bottom = top + scale - 1;
    for (int x = left; x <= right; ++x) {
      picture.set(x, top, white);
      picture.set(x, bottom, white);
    }
    for (int y = top; y <= bottom; ++y) {
      picture.set(left, y, white);
      picture.set(right, y, white);
    }
  }
}

}  // namespace qzmap

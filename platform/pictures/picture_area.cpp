#include "pictures/picture_area.h"

#include <algorithm>

namespace platform {

PixelBox drawn_area(const GraphicsAdapter& adapter) {
  if (adapter.mode == VideoMode::text || adapter.pages.empty()) return {};
  const uint8_t* pixels = adapter.visual_pixels();
  int left = adapter.width, right = -1, top = adapter.height, bottom = -1;
  for (int y = 0; y < adapter.height; ++y) {
    const uint8_t* row = pixels + static_cast<size_t>(y) * adapter.width;
    const uint8_t* end = row + adapter.width;
    const uint8_t* first = std::find_if(row, end, [](uint8_t colour) { return colour != 0; });
    if (first == end) continue;
    const uint8_t* last =
        std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(row),
                     [](uint8_t colour) { return colour != 0; })
            .base() -
        1;
    left = std::min(left, static_cast<int>(first - row));
    right = std::max(right, static_cast<int>(last - row));
    top = std::min(top, y);
    bottom = y;
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

BlockSize half_block_scale(VideoMode mode) {
  switch (mode) {
    case VideoMode::vga_640x480:
      return {3, 3, 0};
    case VideoMode::ega_640x350:
      return {2, 1, 1};
    case VideoMode::text:
      break;
  }
  return {1, 1, 0};
}

}  // namespace platform

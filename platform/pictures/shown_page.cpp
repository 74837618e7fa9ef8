#include "pictures/shown_page.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace platform {

void ShownPage::take(const GraphicsAdapter& adapter) {
  width_ = adapter.width;
  height_ = adapter.height;
  const uint8_t* pixels = adapter.visual_pixels();
  pixels_.assign(pixels, pixels + static_cast<size_t>(width_) * height_);
}

std::vector<PixelBox> ShownPage::take_changes(const GraphicsAdapter& adapter,
                                              const std::vector<PixelBox>& drawn) {
  std::vector<PixelBox> changes;
  const uint8_t* now = adapter.visual_pixels();
  for (const PixelBox& drawn_box : drawn) {
    PixelBox box = intersected(drawn_box, {0, 0, width_, height_});
    int left = box.right(), right = box.left - 1, top = box.bottom(), bottom = box.top - 1;
    for (int y = box.top; y < box.bottom(); ++y) {
      size_t row = static_cast<size_t>(y) * width_;
      const uint8_t* was = pixels_.data() + row;
      const uint8_t* is = now + row;
      int first = box.left;
      // Eight pixels a look while they are alike, then one at a time.
      for (uint64_t a = 0, b = 0; first + 8 <= box.right(); first += 8) {
        std::memcpy(&a, was + first, sizeof a);
        std::memcpy(&b, is + first, sizeof b);
        if (a != b) break;
      }
      while (first < box.right() && was[first] == is[first]) ++first;
      if (first == box.right()) continue;
      int last = box.right() - 1;
      while (was[last] == is[last]) --last;
      left = std::min(left, first);
      right = std::max(right, last);
      top = std::min(top, y);
      bottom = y;
      const int length = last - first + 1;
      std::memcpy(pixels_.data() + row + first, is + first, static_cast<size_t>(length));
    }
    if (right >= left) changes.push_back({left, top, right - left + 1, bottom - top + 1});
  }
  return changes;
}

}  // namespace platform

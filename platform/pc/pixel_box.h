// A rectangle of pixels of a graphics page, x to the right, y downwards.
#pragma once

#include <algorithm>

namespace platform {

struct PixelBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  int right() const { return left + width; }   // one past the last column
  int bottom() const { return top + height; }  // one past the last row
  long area() const { return empty() ? 0 : static_cast<long>(width) * height; }
  bool contains(const PixelBox& other) const {
    return !other.empty() && other.left >= left && other.top >= top && other.right() <= right() &&
           other.bottom() <= bottom();
  }
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The smallest box around both; an empty box adds nothing.
inline PixelBox united(const PixelBox& a, const PixelBox& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  int left = std::min(a.left, b.left);
  int top = std::min(a.top, b.top);
  return {left, top, std::max(a.right(), b.right()) - left, std::max(a.bottom(), b.bottom()) - top};
}

// The pixels in both; empty when they do not meet.
inline PixelBox intersected(const PixelBox& a, const PixelBox& b) {
  int left = std::max(a.left, b.left);
  int top = std::max(a.top, b.top);
  int right = std::min(a.right(), b.right());
  int bottom = std::min(a.bottom(), b.bottom());
  if (right <= left || bottom <= top) return {};
  return {left, top, right - left, bottom - top};
}

}  // namespace platform

// Reading the headless adapter's framebuffers in tests.
#pragma once

#include <cstdint>

#include "pc/graphics_adapter.h"

namespace graphics_test {

inline uint8_t page_pixel(int page, int x, int y) {
  const platform::GraphicsAdapter& adapter = platform::graphics_adapter();
  return adapter.pages[page][y * adapter.width + x];
}

inline uint8_t drawn_pixel(int x, int y) {
  return page_pixel(platform::graphics_adapter().active_page, x, y);
}

// The pixels of the drawing page that are not colour 0.
inline int coloured_pixels() {
  const platform::GraphicsAdapter& adapter = platform::graphics_adapter();
  int count = 0;
  for (uint8_t colour : adapter.pages[adapter.active_page]) count += colour != 0;
  return count;
}

inline bool glyph_bit(const uint8_t* rows, int x, int y) { return rows[y] & (0x80 >> x); }

}  // namespace graphics_test

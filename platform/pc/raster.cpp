#include "pc/raster.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace platform {

PixelBox box_around(int x1, int y1, int x2, int y2) {
  return {std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + 1, std::abs(y2 - y1) + 1};
}

void plot(GraphicsAdapter& adapter, int x, int y, uint8_t colour) {
  if (x < 0 || y < 0 || x >= adapter.width || y >= adapter.height) return;
  adapter.active_pixels()[y * adapter.width + x] = colour;
}

void draw_span(GraphicsAdapter& adapter, int y, int x1, int x2, uint8_t colour) {
  if (y < 0 || y >= adapter.height) return;
  int left = std::max(std::min(x1, x2), 0);
  int right = std::min(std::max(x1, x2), adapter.width - 1);
  if (left > right) return;
  std::memset(adapter.active_pixels() + y * adapter.width + left, colour, right - left + 1);
}

// Bresenham's line: steps along the longer axis, one pixel per step.
void draw_line(GraphicsAdapter& adapter, int x1, int y1, int x2, int y2, uint8_t colour) {
  if (y1 == y2) return draw_span(adapter, y1, x1, x2, colour);
  int dx = std::abs(x2 - x1);
  int dy = -std::abs(y2 - y1);
  int step_x = x1 < x2 ? 1 : -1;
  int step_y = y1 < y2 ? 1 : -1;
  int error = dx + dy;
  for (int x = x1, y = y1;;) {
    plot(adapter, x, y, colour);
    if (x == x2 && y == y2) return;
    int doubled = 2 * error;
    if (doubled >= dy) {
      error += dy;
      x += step_x;
    }
    if (doubled <= dx) {
      error += dx;
      y += step_y;
    }
  }
}

void draw_glyph(GraphicsAdapter& adapter, int x, int y, const uint8_t* rows, int height,
                uint8_t foreground, std::optional<uint8_t> background) {
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < 8; ++column) {
      bool set = rows[row] & (0x80 >> column);
      if (set) {
        plot(adapter, x + column, y + row, foreground);
      } else if (background) {
        plot(adapter, x + column, y + row, *background);
      }
    }
  }
}

}  // namespace platform

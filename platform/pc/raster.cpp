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
  // Clipped once for the whole glyph, not at every pixel.
  const int first_column = std::max(0, -x);
  const int end_column = std::min(8, adapter.width - x);
  const int first_row = std::max(0, -y);
  const int end_row = std::min(height, adapter.height - y);
  uint8_t* pixels = adapter.active_pixels();
  for (int row = first_row; row < end_row; ++row) {
    uint8_t* line = pixels + static_cast<size_t>(y + row) * adapter.width;
    for (int column = first_column; column < end_column; ++column) {
      if ((rows[row] & (0x80 >> column)) != 0) {
        line[x + column] = foreground;
      } else if (background) {
        line[x + column] = *background;
      }
    }
  }
}

}  // namespace platform

#include "pc/raster.h"

#include <algorithm>
#include <array>
#include <cstdint>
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

namespace {

// For each glyph row byte, its eight pixels as bytes: 0xFF where the glyph
// draws, the leftmost pixel first.
constexpr std::array<std::array<uint8_t, 8>, 256> glyph_row_masks() {
  std::array<std::array<uint8_t, 8>, 256> masks{};
  for (size_t bits = 0; bits < 256; ++bits) {
    for (size_t column = 0; column < 8; ++column)
      masks[bits][column] = (bits & (0x80u >> column)) != 0 ? 0xFF : 0x00;
  }
  return masks;
}
constexpr std::array<std::array<uint8_t, 8>, 256> kGlyphRowMasks = glyph_row_masks();

uint64_t eight_of(uint8_t byte) { return 0x0101010101010101u * byte; }

}  // namespace

void draw_glyph(GraphicsAdapter& adapter, int x, int y, const uint8_t* rows, int height,
                uint8_t foreground, std::optional<uint8_t> background) {
  // Clipped once for the whole glyph, not at every pixel.
  const int first_column = std::max(0, -x);
  const int end_column = std::min(8, adapter.width - x);
  const int first_row = std::max(0, -y);
  const int end_row = std::min(height, adapter.height - y);
  uint8_t* pixels = adapter.active_pixels();
  const bool whole_rows = first_column == 0 && end_column == 8;
  for (int row = first_row; row < end_row; ++row) {
    uint8_t* line = pixels + static_cast<size_t>(y + row) * adapter.width;
    if (whole_rows) {
      // A row's eight pixels at once: the glyph's where it draws, the
      // background's (or what was there) elsewhere.
      uint64_t drawn;
      uint64_t under;
      std::memcpy(&drawn, kGlyphRowMasks[rows[row]].data(), sizeof drawn);
      if (background) {
        under = eight_of(*background);
      } else {
        std::memcpy(&under, line + x, sizeof under);
      }
      const uint64_t eight = (eight_of(foreground) & drawn) | (under & ~drawn);
      std::memcpy(line + x, &eight, sizeof eight);
      continue;
    }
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

#include "image/screen_image.h"

#include "pc/pc_fonts.h"
#include "pc/pc_palette.h"

namespace platform {

namespace {

// The VGA repeats the eighth pixel column into the ninth for the line-drawing
// characters, so their lines join from cell to cell; other cells have a blank
// ninth column.
bool extends_into_ninth_column(uint8_t code) { return code >= 192 && code <= 223; }

void draw_cell(RgbImage& image, int column, int row, Cell cell) {
  const std::array<Rgb, 16>& colours = standard_colours();
  Rgb foreground = colours[cell.attr & 15];
  Rgb background = colours[cell.attr >> 4];
  int left = (column - 1) * kTextCellWidth;
  int top = (row - 1) * kTextCellHeight;
  for (int y = 0; y < kTextCellHeight; ++y) {
    uint8_t bits = kFont8x16[cell.ch][y];
    for (int x = 0; x < 8; ++x) {
      image.set(left + x, top + y, (bits & (0x80 >> x)) != 0 ? foreground : background);
    }
    bool ninth = extends_into_ninth_column(cell.ch) && (bits & 1);
    image.set(left + 8, top + y, ninth ? foreground : background);
  }
}

}  // namespace

RgbImage visual_page_image(const GraphicsAdapter& adapter) {
  RgbImage image(adapter.width, adapter.height);
  for (int y = 0; y < adapter.height; ++y) {
    for (int x = 0; x < adapter.width; ++x) image.set(x, y, adapter.visual_rgb(x, y));
  }
  return image;
}

RgbImage text_screen_image(const TextScreen& screen) {
  RgbImage image(kScreenColumns * kTextCellWidth, kScreenRows * kTextCellHeight);
  for (int row = 1; row <= kScreenRows; ++row) {
    for (int column = 1; column <= kScreenColumns; ++column) {
      draw_cell(image, column, row, screen.at(column, row));
    }
  }
  return image;
}

}  // namespace platform

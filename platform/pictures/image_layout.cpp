#include "pictures/image_layout.h"

#include <algorithm>

namespace platform {

namespace {

// A terminal that tells no cell size: cells this small or larger never let
// the image out of the terminal, since it needs fewer of them.
constexpr CellSize kSmallestLikelyCell{6, 12};
// The EGA page is shown as tall as the VGA one.
constexpr int kFourThreeHeight = 480;
// Beyond this an image is larger than any screen shows.
constexpr int kLargestScale = 32;

int cells_for(int pixels, int cell) { return (pixels + cell - 1) / cell; }

}  // namespace

int ImageLayout::row_start(int page_y) const {
  return static_cast<int>(static_cast<long>(page_y) * rows_shown * scale / rows_of_page);
}

int ImageLayout::page_y(int image_y) const {
  long from_page_top = image_y + row_start(source.top);
  // The last page row whose first image row is at or above this one.
  return static_cast<int>(((from_page_top + 1) * rows_of_page - 1) /
                          (static_cast<long>(rows_shown) * scale));
}

PixelBox ImageLayout::image_box(const PixelBox& page_box) const {
  PixelBox box = intersected(page_box, source);
  if (box.empty()) return {};
  int top = row_start(box.top) - row_start(source.top);
  int bottom = row_start(box.bottom()) - row_start(source.top);
  return {(box.left - source.left) * scale, top, box.width * scale, bottom - top};
}

PixelBox ImageLayout::cell_aligned(const PixelBox& image_box) const {
  if (image_box.empty()) return {};
  int left = image_box.left / cell.width * cell.width;
  int top = image_box.top / cell.height * cell.height;
  int right = std::min(cells_for(image_box.right(), cell.width) * cell.width, width);
  int bottom = std::min(cells_for(image_box.bottom(), cell.height) * cell.height, height);
  return {left, top, right - left, bottom - top};
}

ImageLayout image_layout(const GraphicsAdapter& adapter, const PixelBox& drawn, TerminalSize size,
                         int largest_side) {
  ImageLayout layout;
  layout.source = drawn;
  layout.cell = cell_size_of(size);
  if (!layout.cell.known()) layout.cell = kSmallestLikelyCell;
  if (adapter.mode == VideoMode::ega_640x350) {
    layout.rows_shown = kFourThreeHeight;
    layout.rows_of_page = adapter.height;
  }
  auto size_at = [&](int scale) {
    layout.scale = scale;
    layout.width = drawn.width * scale;
    layout.height = layout.row_start(drawn.bottom()) - layout.row_start(drawn.top);
    return TerminalSize{cells_for(layout.width, layout.cell.width),
                        cells_for(layout.height, layout.cell.height) + 1};
  };
  if (drawn.empty()) return layout;
  layout.needed = size_at(1);
  auto fits = [&](TerminalSize needed) {
    bool small_enough =
        largest_side == 0 || (layout.width <= largest_side && layout.height <= largest_side);
    return small_enough && needed.columns <= size.columns && needed.rows <= size.rows;
  };
  int scale = 0;
  while (scale < kLargestScale && fits(size_at(scale + 1))) ++scale;
  size_at(scale);
  if (scale == 0) layout.width = layout.height = 0;
  return layout;
}

}  // namespace platform

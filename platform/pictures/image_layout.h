// Where and how large a graphics page is shown as an image in the terminal:
// the drawn part of the page, from the terminal's top-left cell, scaled by
// the largest whole number that fits the terminal with its last row to
// spare (an image that reaches the last row scrolls the terminal), and the
// EGA's 640 x 350 stretched to 4:3 as its monitor showed it. Positions in
// the image are terminal pixels from its top-left corner.
#pragma once

#include "pc/graphics_adapter.h"
#include "pc/pixel_box.h"
#include "tty/terminal_size.h"

namespace platform {

struct ImageLayout {
  PixelBox source;  // the part of the page shown
  int scale = 0;    // 0 when the image does not fit even at scale 1
  // Page rows become image rows at rows_shown / rows_of_page each.
  int rows_shown = 1;
  int rows_of_page = 1;
  CellSize cell;
  int width = 0;  // of the image
  int height = 0;
  // The terminal the image needs at scale 1, its spare row included.
  TerminalSize needed;
  friend bool operator==(const ImageLayout&, const ImageLayout&) = default;

  bool fits() const { return scale > 0; }
  // The image's pixels that show a box of the page.
  PixelBox image_box(const PixelBox& page_box) const;
  // The box grown to the character cells it touches, within the image.
  PixelBox cell_aligned(const PixelBox& image_box) const;
  // The page pixel an image pixel shows.
  int page_x(int image_x) const { return source.left + image_x / scale; }
  int page_y(int image_y) const;
  // The first image row of a page row, both counted from the page's top.
  int row_start(int page_y) const;
};

// The layout for the drawn part of the page in a terminal of the size, in an
// image no wider or taller than largest_side pixels (0: any size).
ImageLayout image_layout(const GraphicsAdapter& adapter, const PixelBox& drawn, TerminalSize size,
                         int largest_side);

}  // namespace platform

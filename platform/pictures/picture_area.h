// Which part of a graphics page a terminal picture shows, and how coarsely.
#pragma once

#include "pc/graphics_adapter.h"
#include "pc/pixel_box.h"

namespace platform {

// The smallest box around every pixel of the page on view that is not
// colour 0: the drawn part, without the empty borders around it.
PixelBox drawn_area(const GraphicsAdapter& adapter);

// How many pixels one pixel of a half-block picture stands for, and where the
// blocks start. The map cells of the two views are 3 x 3 pixels from x 0
// (VGA) and 2 x 1 pixels from x 1 (EGA), so each cell keeps a picture pixel
// of its own.
struct BlockSize {
  int width = 1;
  int height = 1;
  int x_origin = 0;
};
BlockSize half_block_scale(VideoMode mode);

}  // namespace platform

// Drawing on the adapter's drawing page, shared by the BGI and EGA
// operations. Pixels off the page are dropped, so shapes clip at its edges.
// The operations record where they drew (GraphicsAdapter::mark_drawn), once
// each, rather than every pixel here.
#pragma once

#include <cstdint>
#include <optional>

#include "pc/graphics_adapter.h"
#include "pc/pixel_box.h"

namespace platform {

void plot(GraphicsAdapter& adapter, int x, int y, uint8_t colour);
// Every pixel of the straight line from one end to the other, both included.
void draw_line(GraphicsAdapter& adapter, int x1, int y1, int x2, int y2, uint8_t colour);
// Pixels x1..x2 of row y, both included.
void draw_span(GraphicsAdapter& adapter, int y, int x1, int x2, uint8_t colour);
// An 8-pixel-wide glyph of `height` rows with its top-left corner at (x, y):
// set pixels in the foreground; the others in the background, if one is
// given, else left as they are.
void draw_glyph(GraphicsAdapter& adapter, int x, int y, const uint8_t* rows, int height,
                uint8_t foreground, std::optional<uint8_t> background);

// The box around the corners of a shape, both ends included.
PixelBox box_around(int x1, int y1, int x2, int y2);

}  // namespace platform

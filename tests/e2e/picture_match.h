// How much of the program's own picture of a page (the headless PNG) an
// emulator's window shows where the picture should stand: the page pixels
// sampled are looked up in the window through the same layout the picture
// uses, the window's border found by trying a few offsets.
#pragma once

#include <vector>

#include "pc/graphics_adapter.h"
#include "pc/rgb_image.h"
#include "tty/terminal_size.h"

namespace e2e {

// How a picture of graphics reaches the terminal.
enum class PictureKind { sixel, kitty, half_blocks };

struct PagePixel {
  int x, y;
};

// The centre pixels of the map cells of the VGA view (3 x 3 from 0, 0) or
// of the EGA map page (2 x 1 from 1, 1).
std::vector<PagePixel> map_cell_pixels(platform::VideoMode mode);

// The share, from 0 to 1, of the sampled pixels that the window shows in the
// page's colours.
double share_shown(const platform::RgbImage& window, const platform::RgbImage& page,
                   platform::VideoMode mode, platform::TerminalSize size, PictureKind kind,
                   const std::vector<PagePixel>& samples);

// True when the window beyond the picture's area (right of it and below
// it) is all one colour: nothing of an earlier picture or text is left.
bool nothing_beside_the_picture(const platform::RgbImage& window, const platform::RgbImage& page,
                                platform::VideoMode mode, platform::TerminalSize size,
                                PictureKind kind);

}  // namespace e2e

// The 16 standard colours of the PC, the same numbers in text and graphics
// modes: 0 black, 1 blue, 2 green, 3 cyan, 4 red, 5 magenta, 6 brown, 7 light
// grey, 8 dark grey, 9 light blue, 10 light green, 11 light cyan, 12 light
// red, 13 light magenta, 14 yellow, 15 white.
#pragma once

#include <array>

#include "pc/rgb.h"

namespace platform {

const std::array<Rgb, 16>& standard_colours();

// The colour a colour number shows as; only its low four bits count.
Rgb pc_color_rgb(int pc_color);

}  // namespace platform

// A picture as the bytes of a PNG file, kept in memory until it is written
// out whole.
#pragma once

#include <string>

#include "image/pc_colour_png.h"

namespace qzmap {

// Throws Failure when the encoder fails.
std::string png_bytes(const platform::PcColourImage& picture);

}  // namespace qzmap

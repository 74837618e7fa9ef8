// The whole kitty image as a PNG file of its sixteen colours (f=100), made
// with zlib alone: libpng, and the libm it brings, would add half a
// megabyte to the memory of an editor that otherwise never loads them.
#pragma once

#include <string>

#include "pictures/indexed_image.h"

namespace platform {

std::string indexed_png(const IndexedImage& image);

}  // namespace platform

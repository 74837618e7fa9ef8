// PNG files of pictures of at most 256 colours: only the colours used, in as
// few bits a pixel as they need, and a row that repeats the one above in a
// long run stored as their difference; at the smallest compression about as
// small as `optipng -o2` makes them.
#pragma once

#include <cstdint>
#include <cstdio>
#include <span>

#include "pc/rgb.h"

namespace platform {

// One palette entry a pixel, row after row.
struct PalettePicture {
  int width = 0;
  int height = 0;
  std::span<const uint8_t> pixels;
  std::span<const Rgb> palette;
};

// Writes the picture, as small as it is worth making, to a file opened for
// writing; false when it fails. It is deflated by libdeflate where that does
// better and is installed (and allowed: the tests also take the way without
// it).
bool write_palette_png(std::FILE* file, const PalettePicture& picture,
                       bool libdeflate_allowed = true);

}  // namespace platform

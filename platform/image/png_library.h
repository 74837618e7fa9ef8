// libpng, opened when the first picture is written rather than
// linked in: loading it (and zlib and libm with it) doubled the start-up of
// every run, and most runs never write a picture.
#pragma once

#include <png.h>

namespace platform {

// The libpng functions that write PNG files, named without the prefix.
struct PngLibrary {
  decltype(&png_image_write_to_stdio) image_write_to_stdio;
  decltype(&png_image_free) image_free;
};

// The library, opened on the first call; nothing when it is not installed.
const PngLibrary* png_library();

}  // namespace platform

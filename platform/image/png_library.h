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
  decltype(&png_create_write_struct) create_write_struct;
  decltype(&png_create_info_struct) create_info_struct;
  decltype(&png_destroy_write_struct) destroy_write_struct;
  decltype(&png_get_error_ptr) get_error_ptr;
  decltype(&png_init_io) init_io;
  decltype(&png_set_IHDR) set_IHDR;
  decltype(&png_set_PLTE) set_PLTE;
  decltype(&png_set_sRGB) set_sRGB;
  decltype(&png_write_info) write_info;
  decltype(&png_write_chunk) write_chunk;
};

// The library, opened on the first call; nothing when it is not installed.
const PngLibrary* png_library();

}  // namespace platform

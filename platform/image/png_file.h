// PNG files of true-colour pictures, through libpng.
#pragma once

#include <cstdio>
#include <string>

#include "pc/rgb_image.h"

namespace platform {

// Writes the picture to a file opened for writing; false when it fails.
bool write_png(std::FILE* file, const RgbImage& image);
// Creates or replaces the file whole; false when it cannot be written.
bool write_png_file(const std::string& path, const RgbImage& image);

}  // namespace platform

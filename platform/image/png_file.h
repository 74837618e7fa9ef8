// PNG files of true-colour pictures, through libpng.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "pc/rgb_image.h"

namespace platform {

// Writes the picture to a file opened for writing; false when it fails.
bool write_png(std::FILE* file, const RgbImage& image);
// The picture as the bytes of a PNG file; nothing when it cannot be made.
std::optional<std::vector<uint8_t>> png_file_bytes(const RgbImage& image);
// Creates or replaces the file whole, as every file is saved (files/);
// false when it cannot be written.
bool write_png_file(const std::string& path, const RgbImage& image);

}  // namespace platform

// PNG files read back, to check the pictures the programs write.
#pragma once

#include <optional>
#include <string>

#include "pc/rgb_image.h"

namespace test_support {

// The picture of a PNG file in 8-bit RGB; nothing when the file is missing or
// not a PNG.
std::optional<platform::RgbImage> read_png_file(const std::string& path);

}  // namespace test_support

#include "png_reading.h"

#include <png.h>

#include <cstring>

namespace test_support {

std::optional<platform::RgbImage> read_png_file(const std::string& path) {
  png_image header;
  std::memset(&header, 0, sizeof header);
  header.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&header, path.c_str()) == 0) return std::nullopt;
  header.format = PNG_FORMAT_RGB;
  platform::RgbImage image(int(header.width), int(header.height));
  bool read = png_image_finish_read(&header, nullptr, image.bytes.data(), 0, nullptr) != 0;
  png_image_free(&header);
  if (!read) return std::nullopt;
  return image;
}

}  // namespace test_support

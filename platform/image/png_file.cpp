#include "image/png_file.h"

#include <cstring>

#include "image/png_library.h"

namespace platform {

namespace {

png_image rgb_image_header(int width, int height) {
  png_image header;
  std::memset(&header, 0, sizeof header);
  header.version = PNG_IMAGE_VERSION;
  header.width = png_uint_32(width);
  header.height = png_uint_32(height);
  header.format = PNG_FORMAT_RGB;
  return header;
}

}  // namespace

bool write_png(std::FILE* file, const RgbImage& image) {
  const PngLibrary* png = png_library();
  if (png == nullptr) return false;
  png_image header = rgb_image_header(image.width, image.height);
  bool written = png->image_write_to_stdio(&header, file, 0, image.bytes.data(), 0, nullptr) != 0;
  png->image_free(&header);
  return written && std::fflush(file) == 0 && !std::ferror(file);
}

bool write_png_file(const std::string& path, const RgbImage& image) {
  // Written aside and renamed, so whoever reads the path meanwhile sees the
  // whole previous picture, never half of the new one.
  std::string part = path + ".part";
  std::FILE* file = std::fopen(part.c_str(), "wb");
  if (file == nullptr) return false;
  bool written = write_png(file, image);
  written = std::fclose(file) == 0 && written;
  if (written && std::rename(part.c_str(), path.c_str()) == 0) return true;
  std::remove(part.c_str());
  return false;
}

}  // namespace platform

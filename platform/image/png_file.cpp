#include "image/png_file.h"

#include <cstdlib>
#include <cstring>

#include "files/file_replacement.h"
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

std::optional<std::vector<uint8_t>> png_file_bytes(const RgbImage& image) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* memory = open_memstream(&buffer, &size);
  if (memory == nullptr) return std::nullopt;
  const bool written = write_png(memory, image);
  std::fclose(memory);
  std::optional<std::vector<uint8_t>> bytes;
  if (written) bytes.emplace(buffer, buffer + size);
  std::free(buffer);
  return bytes;
}

bool write_png_file(const std::string& path, const RgbImage& image) {
  // Whoever reads the path meanwhile sees the whole previous picture, never
  // half of the new one.
  const std::optional<std::vector<uint8_t>> bytes = png_file_bytes(image);
  return bytes && files::replace_file(path, *bytes).ok();
}

}  // namespace platform

#include "image/png_file.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "files/file_replacement.h"
#include "image/palette_png.h"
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

// The picture as entries of a palette of the colours it has; nothing when it
// has more than a palette holds.
struct PalettePixels {
  std::vector<uint8_t> pixels;
  std::vector<Rgb> palette;
};

std::optional<PalettePixels> palette_pixels(const RgbImage& image) {
  constexpr size_t kPaletteSize = 256;
  PalettePixels result;
  result.pixels.resize(size_t(image.width) * size_t(image.height));
  uint8_t entry = 0;
  for (size_t pixel = 0; pixel < result.pixels.size(); ++pixel) {
    const uint8_t* bytes = &image.bytes[pixel * 3];
    const Rgb colour{bytes[0], bytes[1], bytes[2]};
    // Neighbours mostly share their colour: the last entry is tried first.
    if (result.palette.empty() || result.palette[entry] != colour) {
      size_t found = 0;
      while (found < result.palette.size() && result.palette[found] != colour) ++found;
      if (found == result.palette.size()) {
        if (found == kPaletteSize) return std::nullopt;
        result.palette.push_back(colour);
      }
      entry = static_cast<uint8_t>(found);
    }
    result.pixels[pixel] = entry;
  }
  return result;
}

bool write_true_colour_png(std::FILE* file, const RgbImage& image) {
  const PngLibrary* png = png_library();
  if (png == nullptr) return false;
  png_image header = rgb_image_header(image.width, image.height);
  bool written = png->image_write_to_stdio(&header, file, 0, image.bytes.data(), 0, nullptr) != 0;
  png->image_free(&header);
  return written && std::fflush(file) == 0 && !std::ferror(file);
}

}  // namespace

bool write_png(std::FILE* file, const RgbImage& image) {
  // The screens show at most 16 colours at a time: stored colour-mapped,
  // their files are a fraction of the size.
  const std::optional<PalettePixels> mapped = palette_pixels(image);
  if (!mapped) return write_true_colour_png(file, image);
  return write_palette_png(file, {image.width, image.height, mapped->pixels, mapped->palette});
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

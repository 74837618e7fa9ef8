#include "image/pc_colour_png.h"

#include <array>
#include <cstring>

#include "image/png_library.h"
#include "pc/pc_palette.h"

namespace platform {

bool write_pc_colour_png(std::FILE* file, const PcColourImage& image) {
  const PngLibrary* png = png_library();
  if (png == nullptr) return false;
  std::array<uint8_t, 16 * 3> palette{};
  for (size_t colour = 0; colour < 16; ++colour) {
    const Rgb rgb = standard_colours()[colour];
    palette[colour * 3] = rgb.red;
    palette[colour * 3 + 1] = rgb.green;
    palette[colour * 3 + 2] = rgb.blue;
  }
  png_image header;
  std::memset(&header, 0, sizeof header);
  header.version = PNG_IMAGE_VERSION;
  header.width = png_uint_32(image.width);
  header.height = png_uint_32(image.height);
  header.format = PNG_FORMAT_RGB_COLORMAP;
  header.colormap_entries = 16;
  const bool written =
      png->image_write_to_stdio(&header, file, 0, image.colours.data(), 0, palette.data()) != 0;
  png->image_free(&header);
  return written && std::fflush(file) == 0 && !std::ferror(file);
}

}  // namespace platform

#include "image/pc_colour_png.h"

#include "image/palette_png.h"
#include "pc/pc_palette.h"

namespace platform {

bool write_pc_colour_png(std::FILE* file, const PcColourImage& image) {
  return write_palette_png(file, {image.width, image.height, image.colours, standard_colours()});
}

}  // namespace platform

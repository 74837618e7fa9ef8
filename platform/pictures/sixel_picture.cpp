#include "pictures/sixel_picture.h"

#include "pictures/sixel_encoder.h"

namespace platform {

std::string SixelPicture::whole_image(const IndexedImage& image) { return sixel_image(image); }

std::string SixelPicture::part_image(const IndexedImage& part, const PixelBox& at) {
  int column = at.left / layout().cell.width + 1;
  int row = at.top / layout().cell.height + 1;
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H" + sixel_image(part);
}

// Emptying the screen takes sixel images away.
std::string SixelPicture::removal() { return {}; }

}  // namespace platform

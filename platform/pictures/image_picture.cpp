#include "pictures/image_picture.h"

namespace platform {

std::string ImagePicture::frame(const GraphicsAdapter& adapter, TerminalSize) {
  if (drawn_ && adapter.generation == generation_) return {};
  generation_ = adapter.generation;
  std::string out;
  if (!drawn_) out = "\x1b[0m\x1b[?25l\x1b[H\x1b[2J";  // the text screen out of the way
  drawn_ = true;
  PixelBox box = drawn_area(adapter);
  if (box.empty()) return out + blank_page();
  return out + "\x1b[H" + image(adapter, box);
}

std::string ImagePicture::clear() {
  drawn_ = false;
  return removal();
}

}  // namespace platform

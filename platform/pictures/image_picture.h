// A graphics page the terminal shows as one image (kitty graphics or
// sixel): the drawn part of the page, sent whole each time the page changes,
// with the text screen cleared away before the first one.
#pragma once

#include <cstdint>
#include <string>

#include "pictures/picture_area.h"
#include "pictures/terminal_picture.h"

namespace platform {

class ImagePicture : public TerminalPicture {
 public:
  std::string frame(const GraphicsAdapter& adapter, TerminalSize size) final;
  std::string clear() final;

 protected:
  // The image of the box, sent with the cursor at the top left.
  virtual std::string image(const GraphicsAdapter& adapter, const PixelBox& box) = 0;
  // What the terminal is sent for a page with nothing drawn on it.
  virtual std::string blank_page() = 0;
  // What takes the image away before the text screen is drawn again.
  virtual std::string removal() = 0;

 private:
  bool drawn_ = false;
  uint64_t generation_ = 0;
};

}  // namespace platform

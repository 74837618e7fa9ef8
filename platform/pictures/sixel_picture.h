// A graphics page as a sixel image: the drawn part of the page at its own
// pixels, in the 16 standard colours, sent again whenever the page changes.
#pragma once

#include <string>

#include "pictures/image_picture.h"

namespace platform {

// The sixel data of a box of the page on view: palette entries 0-15 are the
// standard colours as the page shows them (entry 0 the background colour),
// then bands of six pixel rows, each colour of a band run-length coded.
std::string sixel_image(const GraphicsAdapter& adapter, const PixelBox& box);

class SixelPicture : public ImagePicture {
 protected:
  std::string image(const GraphicsAdapter& adapter, const PixelBox& box) override;
  std::string blank_page() override;
  std::string removal() override;
};

}  // namespace platform

// A graphics page as one image of the kitty graphics protocol: the drawn
// part of the page at its own pixels, sent again whenever the page changes.
#pragma once

#include <string>

#include "pictures/image_picture.h"

namespace platform {

// Standard base64, with padding.
std::string base64(const std::string& bytes);

class KittyPicture : public ImagePicture {
 protected:
  std::string image(const GraphicsAdapter& adapter, const PixelBox& box) override;
  std::string blank_page() override;
  std::string removal() override;
};

}  // namespace platform

// A graphics page as one image of the kitty graphics protocol, its data
// compressed: sent whole at the terminal's top-left cell, then each changed
// part written into the image where it belongs (the image is known by its
// id), so the terminal keeps one image however many keys come.
#pragma once

#include <string>

#include "pictures/image_picture.h"

namespace platform {

// Standard base64, with padding.
std::string base64(const std::string& bytes);

class KittyPicture : public ImagePicture {
 public:
  KittyPicture() : ImagePicture(0) {}

 protected:
  std::string whole_image(const IndexedImage& image) override;
  std::string part_image(const IndexedImage& part, const PixelBox& at) override;
  std::string removal() override;
};

}  // namespace platform

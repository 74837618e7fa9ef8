// A graphics page as sixel images in the 16 standard colours: the whole
// image at the terminal's top-left cell, each changed part as an image of
// its own at the cell it starts in, drawn over what is there. Images stay
// within the size every sixel terminal shows.
#pragma once

#include <string>

#include "pictures/image_picture.h"

namespace platform {

// xterm shows no sixel image larger than this (its maxGraphicSize), and says
// nothing of it.
constexpr int kLargestSixelSide = 1000;

class SixelPicture : public ImagePicture {
 public:
  SixelPicture() : ImagePicture(kLargestSixelSide) {}

 protected:
  std::string whole_image(const IndexedImage& image) override;
  std::string part_image(const IndexedImage& part, const PixelBox& at) override;
  std::string removal() override;
};

}  // namespace platform

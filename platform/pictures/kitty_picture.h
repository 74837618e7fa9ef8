// A graphics page as images of the kitty graphics protocol, their data
// compressed: the whole image at the terminal's top-left cell, then each
// changed part as a small image of its own placed at the cell it starts in,
// over what is there. A part that covers earlier ones takes their place (they
// are deleted, data and all), and once the terminal holds many parts the
// whole image is sent again, so it keeps few images however many keys come.
// Every terminal that answers the kitty query shows placed images; not all
// of them show edits of an image already sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
  bool has_room_for(size_t parts) const override;

 private:
  struct PlacedPart {
    uint32_t id;
    PixelBox box;
  };
  std::vector<PlacedPart> parts_;
  uint32_t next_id_ = 2;  // the whole image is 1
};

}  // namespace platform

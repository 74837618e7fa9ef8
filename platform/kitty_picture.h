// A graphics page as one image of the kitty graphics protocol: the drawn
// part of the page at its own pixels, sent again whenever the page changes.
#pragma once

#include <cstdint>
#include <string>

#include "terminal_picture.h"

namespace platform {

// Standard base64, with padding.
std::string base64(const std::string& bytes);

class KittyPicture : public TerminalPicture {
 public:
  std::string frame(const GraphicsAdapter& adapter, TerminalSize size) override;
  std::string clear() override;

 private:
  bool drawn_ = false;
  uint64_t generation_ = 0;
};

}  // namespace platform

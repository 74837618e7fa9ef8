// The page on view as the terminal was last sent it. A key redraws more than
// it changes (the VGA editor writes its mode name and swatch again, mostly in
// the same colours), so the boxes drawn on are narrowed to the pixels that
// really differ before anything is sent.
#pragma once

#include <cstdint>
#include <vector>

#include "pc/graphics_adapter.h"
#include "pc/pixel_box.h"

namespace platform {

class ShownPage {
 public:
  // The whole page on view is taken as shown.
  void take(const GraphicsAdapter& adapter);
  // Inside each box drawn on, the smallest box around the pixels that differ
  // from what was shown, now taken as shown; boxes without a change are left
  // out.
  std::vector<PixelBox> take_changes(const GraphicsAdapter& adapter,
                                     const std::vector<PixelBox>& drawn);

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> pixels_;
};

}  // namespace platform

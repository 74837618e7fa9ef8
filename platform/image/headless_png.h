// Graphics shown nowhere (QZ_GRAPHICS=headless) can still be checked: with
// QZ_HEADLESS_PNG set to a path, the page on view is written there as a PNG
// file each time it would be shown and has changed.
#pragma once

#include "pc/graphics_adapter.h"

namespace platform {

class HeadlessPng {
 public:
  void show(const GraphicsAdapter& adapter);

 private:
  bool written_ = false;
  uint64_t generation_ = 0;
};

}  // namespace platform

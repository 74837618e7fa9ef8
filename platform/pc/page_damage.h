// Where a graphics page was drawn on since it was last shown, so a picture
// can be brought up to date by sending only those parts. Near boxes are
// merged: a page keeps a few boxes that together cover every pixel drawn,
// perhaps a little more.
#pragma once

#include <vector>

#include "pc/pixel_box.h"

namespace platform {

class PageDamage {
 public:
  void add(const PixelBox& box) {
    // Most drawing lands inside what was drawn just before.
    if (last_ < boxes_.size() && boxes_[last_].contains(box)) return;
    add_beyond_last(box);
  }
  // The boxes drawn on since the last take; none are kept.
  std::vector<PixelBox> take();

 private:
  void add_beyond_last(const PixelBox& box);

  std::vector<PixelBox> boxes_;
  size_t last_ = 0;  // the box added to last: the next drawing is mostly near it
};

}  // namespace platform

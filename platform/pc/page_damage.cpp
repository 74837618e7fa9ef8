#include "pc/page_damage.h"

namespace platform {

namespace {

// Enough boxes for the few places one key draws on; past that, a box merges
// with the one it grows least.
constexpr size_t kMostBoxes = 16;
// Two boxes become one when the box around both covers at most this many
// pixels more than they do: neighbouring cells and the spans of a shape.
constexpr long kMergeSlack = 64;

bool worth_merging(const PixelBox& a, const PixelBox& b) {
  return a.contains(b) || united(a, b).area() <= a.area() + b.area() + kMergeSlack;
}

}  // namespace

void PageDamage::add_beyond_last(const PixelBox& box) {
  if (box.empty()) return;
  if (last_ < boxes_.size() && worth_merging(boxes_[last_], box)) {
    boxes_[last_] = united(boxes_[last_], box);
    return;
  }
  size_t best = boxes_.size();
  long least_growth = 0;
  for (size_t i = 0; i < boxes_.size(); ++i) {
    if (worth_merging(boxes_[i], box)) {
      best = i;
      break;
    }
    long growth = united(boxes_[i], box).area() - boxes_[i].area();
    if (best == boxes_.size() || growth < least_growth) {
      best = i;
      least_growth = growth;
    }
  }
  if (best < boxes_.size() && (boxes_.size() >= kMostBoxes || worth_merging(boxes_[best], box))) {
    boxes_[best] = united(boxes_[best], box);
  } else {
    boxes_.push_back(box);
    best = boxes_.size() - 1;
  }
  last_ = best;
}

std::vector<PixelBox> PageDamage::take() {
  std::vector<PixelBox> taken;
  taken.swap(boxes_);
  last_ = 0;
  return taken;
}

}  // namespace platform

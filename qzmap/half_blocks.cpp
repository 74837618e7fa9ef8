#include "qzmap/half_blocks.h"

#include "pc/colour_numbers.h"

namespace qzmap {

bool is_bright(int colour) { return colour >= platform::colours::kDarkGrey; }

HalfBlockCell half_block_cell(int upper, int lower) {
  if (upper == lower) return {kFullBlock, upper, platform::colours::kBlack};
  if (is_bright(lower) && !is_bright(upper)) return {kLowerHalfBlock, lower, upper};
  return {kUpperHalfBlock, upper, lower};
}

}  // namespace qzmap

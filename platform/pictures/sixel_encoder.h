// A sixel image of colour numbers, in one pass over each band of six pixel
// rows. The palette holds only the colours the image uses, as the page shows
// them. In a band the colour with the most pixels goes first and covers every
// pixel no earlier colour took, each next colour the same, so most lines are
// a few long runs: a later colour paints over an earlier one. A line ends at
// its colour's last pixel.
#pragma once

#include <string>

#include "pictures/indexed_image.h"

namespace platform {

std::string sixel_image(const IndexedImage& image);

}  // namespace platform

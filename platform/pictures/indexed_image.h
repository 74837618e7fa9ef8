// The pixels of an image as colour numbers, row after row: only 0-15, which
// the encoders index tables with; colour 0 shows as the page's background
// colour.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct IndexedImage {
  int width = 0;
  int height = 0;
  uint8_t background = 0;  // the standard colour of colour number 0
  std::vector<uint8_t> colours;
};

}  // namespace platform

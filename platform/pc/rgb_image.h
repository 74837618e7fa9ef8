// A picture in true colours, row after row, three bytes (red, green, blue)
// a pixel: what a PNG file holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "pc/rgb.h"

namespace platform {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> bytes;

  RgbImage() = default;
  RgbImage(int image_width, int image_height)
      : width(image_width), height(image_height), bytes(size_t(image_width) * image_height * 3) {}

  Rgb at(int x, int y) const {
    const uint8_t* pixel = &bytes[(size_t(y) * width + x) * 3];
    return {pixel[0], pixel[1], pixel[2]};
  }
  void set(int x, int y, Rgb colour) {
    uint8_t* pixel = &bytes[(size_t(y) * width + x) * 3];
    pixel[0] = colour.red;
    pixel[1] = colour.green;
    pixel[2] = colour.blue;
  }
};

}  // namespace platform

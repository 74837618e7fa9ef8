// PNG files of pictures in the 16 PC colours, stored colour-mapped: a third
// of the bytes of a true-colour picture to compress, and the same pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace platform {

// One PC colour number 0-15 a pixel, row after row.
struct PcColourImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> colours;

  PcColourImage(int width_, int height_)
      : width(width_), height(height_), colours(size_t(width_) * size_t(height_)) {}
  void set(int x, int y, uint8_t colour) {
    colours[size_t(y) * size_t(width) + size_t(x)] = colour;
  }
};

// Writes the picture with the standard colours as its palette to a file
// opened for writing; false when it fails.
bool write_pc_colour_png(std::FILE* file, const PcColourImage& image);

}  // namespace platform

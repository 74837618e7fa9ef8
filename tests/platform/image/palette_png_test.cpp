#include "image/palette_png.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "pc/pc_palette.h"
#include "png_reading.h"
#include "scratch_directory.h"

namespace {

// A map-like picture: cells of five colours drawn from a fixed sequence,
// each `scale` x `scale` pixels; a scale of 0 draws rows that repeat in runs
// of uneven lengths, as a screen's do.
std::vector<uint8_t> cells_picture(int cells, int scale, int& side) {
  const int pixels = scale == 0 ? 1 : scale;
  side = cells * pixels;
  std::vector<uint8_t> cell_colours(size_t(cells) * size_t(cells));
  uint32_t state = 2024;
  uint8_t colour = 0;
  for (uint8_t& cell : cell_colours) {
    state = state * 1103515245u + 12345u;
    // Mostly the colour of the cell before, as terrain is.
    if ((state >> 16) % 4 == 0) colour = uint8_t((state >> 20) % 5);
    cell = colour;
  }
  std::vector<uint8_t> picture(size_t(side) * size_t(side));
  int row_of_cells = 0;
  int left_in_run = 1;
  for (int y = 0; y < side; ++y) {
    if (scale == 0) {
      // Runs of 1, 2, ... 7 rows.
      if (--left_in_run == 0) {
        left_in_run = y % 7 + 1;
        row_of_cells = (row_of_cells + 1) % cells;
      }
    } else {
      row_of_cells = y / scale;
    }
    for (int x = 0; x < side; ++x)
      picture[size_t(y) * size_t(side) + size_t(x)] =
          cell_colours[size_t(row_of_cells) * size_t(cells) + size_t(x / pixels)];
  }
  return picture;
}

TEST(PalettePngTest, EveryEnlargementReadsBackPixelForPixelWithAndWithoutLibdeflate) {
  // Each enlargement its own way of deflating; 0 is a picture of uneven runs.
  const int scales[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 20};
  test_support::ScratchDirectory scratch{"qz-palette-png"};
  const bool checked = std::system("command -v pngcheck >/dev/null") == 0;
  for (int scale : scales) {
    for (bool libdeflate_allowed : {true, false}) {
      int side = 0;
      const std::vector<uint8_t> pixels = cells_picture(60, scale, side);
      std::FILE* file = std::fopen("cells.png", "wb");
      ASSERT_NE(file, nullptr);
      EXPECT_TRUE(platform::write_palette_png(
          file, {side, side, pixels, platform::standard_colours()}, libdeflate_allowed))
          << scale;
      std::fclose(file);
      if (checked) {
        EXPECT_EQ(std::system("pngcheck -q cells.png"), 0) << scale;
      }
      const std::optional<platform::RgbImage> read = test_support::read_png_file("cells.png");
      ASSERT_TRUE(read) << "scale " << scale << (libdeflate_allowed ? "" : " without libdeflate");
      ASSERT_EQ(read->width, side);
      ASSERT_EQ(read->height, side);
      for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
          ASSERT_EQ(read->at(x, y),
                    platform::standard_colours()[pixels[size_t(y) * size_t(side) + size_t(x)]])
              << "scale " << scale << (libdeflate_allowed ? "" : " without libdeflate") << " at "
              << x << ", " << y;
        }
      }
    }
  }
}

}  // namespace

#include "image/pc_colour_png.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "pc/pc_palette.h"
#include "png_reading.h"
#include "scratch_directory.h"

namespace {

TEST(PcColourPngTest, EveryColourReadsBackAsItsStandardColour) {
  test_support::ScratchDirectory scratch{"qz-pc-png"};
  platform::PcColourImage image(16, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 16; ++x) image.set(x, y, static_cast<uint8_t>((x + y) % 16));
  }
  std::FILE* file = std::fopen("colours.png", "wb");
  ASSERT_NE(file, nullptr);
  EXPECT_TRUE(platform::write_pc_colour_png(file, image));
  std::fclose(file);
  const std::optional<platform::RgbImage> read = test_support::read_png_file("colours.png");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->width, 16);
  ASSERT_EQ(read->height, 3);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 16; ++x)
      EXPECT_EQ(read->at(x, y), platform::standard_colours()[size_t((x + y) % 16)])
          << x << ", " << y;
  }
}

}  // namespace

// The kitty picture's own PNG files: every size, odd widths among them,
// reads back pixel for pixel, and pngcheck finds the file sound.
#include "pictures/kitty_png.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "pc/pc_palette.h"
#include "png_reading.h"
#include "scratch_directory.h"

namespace {

struct PngSize {
  int width;
  int height;
};

class KittyPngTest : public ::testing::TestWithParam<PngSize> {};

TEST_P(KittyPngTest, ReadsBackAsTheImageAndPassesPngcheck) {
  test_support::ScratchDirectory scratch{"qz-kitty-png"};
  platform::IndexedImage image{GetParam().width, GetParam().height, 4, {}};
  for (int y = 0; y < image.height; ++y) {
    // 7 shares no factor with 16, so 16 pixels in a row take all 16 colours, and each row starts 3
    // further on than the one above.
    for (int x = 0; x < image.width; ++x) image.colours.push_back(uint8_t((x * 7 + y * 3) % 16));
  }
  {
    // The block closes the file, and so writes it out, before it is read back.
    std::ofstream file("image.png", std::ios::binary);
    file << platform::indexed_png(image);
  }
  const std::optional<platform::RgbImage> read = test_support::read_png_file("image.png");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->width, image.width);
  ASSERT_EQ(read->height, image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t colour = image.colours[size_t(y) * size_t(image.width) + size_t(x)];
      // Colour 0 is shown as the background, here colour 4.
      ASSERT_EQ(read->at(x, y), platform::standard_colours()[colour == 0 ? 4 : colour])
          << x << ", " << y;
    }
  }
  // The pixels have been compared by now, so a machine without the tool skips only the last check.
  if (std::system("command -v pngcheck >/dev/null") != 0)
    GTEST_SKIP() << "pngcheck is not installed";
  EXPECT_EQ(std::system("pngcheck -q image.png"), 0);
}

// The 1 x 1 image holds colour 0 alone, so it tests just the change to the background colour; 2 x
// 1 adds colour 7.
INSTANTIATE_TEST_SUITE_P(Sizes, KittyPngTest,
                         ::testing::Values(PngSize{1, 1}, PngSize{2, 1}, PngSize{7, 3},
                                           PngSize{33, 17}, PngSize{640, 350},
                                           PngSize{1000, 1000}));

}  // namespace

#include "image/pc_colour_png.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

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

namespace {

// The bits a pixel the file's header names.
int bit_depth_of(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return -1;
  unsigned char header[25] = {};
  const size_t read = std::fread(header, 1, sizeof header, file);
  std::fclose(file);
  return read == sizeof header ? header[24] : -1;
}

struct PictureCase {
  const char* name;
  int width;
  int height;
  int colours;     // pixel (x, y) has colour (x / 3 + y / rows_alike) % colours
  int rows_alike;  // rows repeated in runs this long
  int bit_depth;   // what so few colours need
};

TEST(PcColourPngTest, FewColoursAndRepeatedRowsReadBackPixelForPixel) {
  const PictureCase cases[] = {
      {"two colours, odd width", 13, 5, 2, 1, 1},
      {"four colours, short runs of rows", 21, 12, 4, 3, 2},
      {"sixteen colours, long runs of rows", 47, 60, 16, 20, 4},
      // Past the rows one deflate library takes: the other writes it.
      {"sixteen colours, a big picture", 720, 500, 16, 20, 4},
  };
  test_support::ScratchDirectory scratch{"qz-pc-png"};
  for (const PictureCase& picture : cases) {
    platform::PcColourImage image(picture.width, picture.height);
    const auto colour_at = [&](int x, int y) {
      return static_cast<uint8_t>((x / 3 + y / picture.rows_alike) % picture.colours);
    };
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) image.set(x, y, colour_at(x, y));
    }
    std::FILE* file = std::fopen("few.png", "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(platform::write_pc_colour_png(file, image)) << picture.name;
    std::fclose(file);
    EXPECT_EQ(bit_depth_of("few.png"), picture.bit_depth) << picture.name;
    const std::optional<platform::RgbImage> read = test_support::read_png_file("few.png");
    ASSERT_TRUE(read) << picture.name;
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x)
        ASSERT_EQ(read->at(x, y), platform::standard_colours()[colour_at(x, y)])
            << picture.name << " at " << x << ", " << y;
    }
  }
}

}  // namespace

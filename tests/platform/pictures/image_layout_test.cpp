// Where and how large a page is shown as an image: the largest whole scale
// that fits with a row to spare, the EGA page at 4:3, the terminal needed
// where nothing fits.
#include "pictures/image_layout.h"

#include <gtest/gtest.h>

#include "test_pages.h"

namespace terminal_graphics_test {
namespace {

using platform::ImageLayout;
using platform::PixelBox;
using platform::TerminalSize;
using platform::VideoMode;

struct LayoutCase {
  const char* what;
  VideoMode mode;
  PixelBox drawn;
  TerminalSize terminal;
  int largest_side;
  int scale, width, height;
  TerminalSize needed;
};

class ImageLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(ImageLayoutTest, ScalesByTheLargestWholeNumberThatFits) {
  const LayoutCase& c = GetParam();
  ImageLayout layout =
      platform::image_layout(blank_page(c.mode), c.drawn, c.terminal, c.largest_side);
  EXPECT_EQ(layout.scale, c.scale);
  EXPECT_EQ(layout.width, c.width);
  EXPECT_EQ(layout.height, c.height);
  EXPECT_EQ(layout.needed, c.needed);
}

// Cells of 8 x 16 pixels unless said otherwise.
// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Terminals, ImageLayoutTest,
    ::testing::Values(
        LayoutCase{"VgaEditorAtItsOwnPixels", VideoMode::vga_640x480, {0, 0, 590, 450},
                   {100, 40, 800, 640}, 0, 1, 590, 450, {74, 30}},
        LayoutCase{"VgaEditorTwiceAsLarge", VideoMode::vga_640x480, {0, 0, 590, 450},
                   {200, 80, 1600, 1280}, 0, 2, 1180, 900, {74, 30}},
        LayoutCase{"NoLargerThanTheLargestImage", VideoMode::vga_640x480, {0, 0, 590, 450},
                   {200, 80, 1600, 1280}, 1000, 1, 590, 450, {74, 30}},
        LayoutCase{"TheLastRowStaysFree", VideoMode::vga_640x480, {0, 0, 590, 448},
                   {100, 28, 800, 448}, 0, 0, 0, 0, {74, 29}},
        LayoutCase{"EgaMapAtFourToThree", VideoMode::ega_640x350, {0, 0, 303, 152},
                   {200, 80, 1600, 1280}, 0, 5, 1515, 1042, {38, 14}},
        LayoutCase{"EgaPageAsTallAsTheVgaOne", VideoMode::ega_640x350, {0, 0, 640, 350},
                   {80, 31, 640, 496}, 0, 1, 640, 480, {80, 31}},
        LayoutCase{"AnXtermOf80x24IsTooSmall", VideoMode::vga_640x480, {0, 0, 590, 450},
                   {80, 24, 484, 316}, 0, 0, 0, 0, {99, 36}},
        LayoutCase{"WithoutPixelsCellsOf6x12AreAssumed", VideoMode::vga_640x480,
                   {0, 0, 450, 450}, {200, 80}, 0, 2, 900, 900, {75, 39}}),
    [](const auto& info) { return std::string(info.param.what); });
// clang-format on

TEST(ImageLayout, MapsImagePixelsBackToThePage) {
  ImageLayout layout = platform::image_layout(blank_page(VideoMode::ega_640x350), {1, 1, 300, 150},
                                              {200, 80, 1600, 1280}, 0);
  ASSERT_EQ(layout.scale, 5);
  EXPECT_EQ(layout.page_x(0), 1);
  EXPECT_EQ(layout.page_x(4), 1);
  EXPECT_EQ(layout.page_x(5), 2);
  // Each page row covers six or seven image rows (5 x 480 / 350), in order.
  int previous = layout.page_y(0);
  EXPECT_EQ(previous, 1);
  for (int y = 1; y < layout.height; ++y) {
    int page_y = layout.page_y(y);
    EXPECT_TRUE(page_y == previous || page_y == previous + 1) << y;
    EXPECT_EQ(layout.image_box({0, page_y, 640, 1}).top <= y, true) << y;
    previous = page_y;
  }
  EXPECT_EQ(previous, 150);
  EXPECT_EQ(layout.cell_aligned({9, 17, 2, 2}), (PixelBox{8, 16, 8, 16}));
}

}  // namespace
}  // namespace terminal_graphics_test

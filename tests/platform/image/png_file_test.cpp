#include "image/png_file.h"

#include <gtest/gtest.h>

#include "clean_machine.h"
#include "dos/ega_screen.h"
#include "image/screen_image.h"
#include "pc/graphics_adapter.h"
#include "pc/pc_palette.h"
#include "png_reading.h"
#include "scratch_directory.h"
#include "session/headless_presenter.h"

namespace {

using platform::graphics_adapter;

TEST(PngFileTest, TheShownPageReadsBackInItsTrueColours) {
  test_support::ScratchDirectory scratch{"qz-graphics"};
  test_support::use_clean_machine();
  ega::screen_mode();
  ega::set_pages(1, 1);
  ega::set_colours(14, 1);
  for (int colour = 0; colour < 16; ++colour)
    ega::line(colour * 40, 0, colour * 40 + 39, 349, colour);
  ega::print_at(20, 10, "PRESS <f1>");

  ASSERT_TRUE(
      platform::write_png_file("page.png", platform::visual_page_image(graphics_adapter())));
  auto image = test_support::read_png_file("page.png");
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 640);
  ASSERT_EQ(image->height, 350);
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      ASSERT_EQ(image->at(x, y), graphics_adapter().visual_rgb(x, y))
          << "at (" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(image->at(639, 0),
            platform::standard_colours()[1]);  // colour 0 shows as the background
}

TEST(PngFileTest, AFileThatCannotBeWrittenOrReadIsReported) {
  test_support::ScratchDirectory scratch{"qz-graphics"};
  platform::RgbImage image(2, 2);
  EXPECT_FALSE(platform::write_png_file("missing/dir/shot.png", image));
  EXPECT_FALSE(test_support::read_png_file("absent.png"));
  std::FILE* file = std::fopen("not-a-png.png", "wb");
  std::fputs("plain text", file);
  std::fclose(file);
  EXPECT_FALSE(test_support::read_png_file("not-a-png.png"));
}

}  // namespace

namespace {

TEST(PngFileTest, PicturesOfManyColoursReadBackWhole) {
  struct Case {
    const char* name;
    int colours;  // distinct colours in the picture
  };
  // A full palette of eight bits a pixel, and more than a palette holds.
  for (const Case& picture : {Case{"200 colours", 200}, Case{"1200 colours", 1200}}) {
    test_support::ScratchDirectory scratch{"qz-graphics"};
    platform::RgbImage image(40, 30);
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) {
        const int colour = (y * 40 + x) % picture.colours;
        image.set(x, y,
                  {uint8_t(colour % 256), uint8_t(colour / 256 * 40), uint8_t(255 - colour % 7)});
      }
    }
    ASSERT_TRUE(platform::write_png_file("many.png", image)) << picture.name;
    const auto read = test_support::read_png_file("many.png");
    ASSERT_TRUE(read) << picture.name;
    EXPECT_EQ(read->bytes, image.bytes) << picture.name;
  }
}

}  // namespace

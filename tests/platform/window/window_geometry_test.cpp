#include "window/window_geometry.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

constexpr PictureSize kVga{640, 480};
constexpr PictureSize kEga{640, 350};

TEST(ShownSize, EgaIsStretchedToFourByThreeUnlessSquarePixels) {
  EXPECT_EQ(shown_size(kEga, false), (PictureSize{640, 480}));
  EXPECT_EQ(shown_size(kEga, true), kEga);
  EXPECT_EQ(shown_size(kVga, false), kVga);
  EXPECT_EQ(shown_size(kVga, true), kVga);
}

struct InitialCase {
  PictureSize shown;
  PictureSize usable;
  PictureSize expected;
};

TEST(InitialWindowSize, TwiceTheSizeWhereItFits) {
  const InitialCase cases[] = {
      {{640, 480}, {1920, 1050}, {1280, 960}},
      {{640, 480}, {1280, 960}, {1280, 960}},  // exactly fits
      {{640, 480}, {1366, 738}, {640, 480}},   // a laptop's 768 lines less a panel
      {{640, 480}, {1279, 1200}, {640, 480}},
      {{640, 350}, {1366, 738}, {1280, 700}},  // square EGA pixels fit twice
  };
  for (const InitialCase& c : cases) {
    PictureSize size = initial_window_size(c.shown, c.usable);
    EXPECT_EQ(size, c.expected) << "usable " << c.usable.width << "x" << c.usable.height;
  }
}

struct RectCase {
  PictureSize shown;
  PictureSize window;
  PictureRect expected;
};

TEST(PictureRect, LargestWholeScaleCentredWithBars) {
  const RectCase cases[] = {
      // clang-format off
      // shown         window          x    y     w     h
      {{640, 480}, {1280, 960},  {  0,   0, 1280,  960}},
      {{640, 480}, {640, 480},   {  0,   0,  640,  480}},
      {{640, 480}, {1279, 960},  {319, 240,  640,  480}},  // one pixel short of 2x
      {{640, 480}, {1920, 1080}, {320,  60, 1280,  960}},  // 2x, bars all round
      {{640, 480}, {1920, 1440}, {  0,   0, 1920, 1440}},  // 3x
      {{640, 480}, {2000, 961},  {360,   0, 1280,  960}},  // odd leftovers round down
      {{640, 350}, {1280, 960},  {  0, 130, 1280,  700}},  // square EGA pixels
      {{640, 350}, {1300, 1100}, { 10, 200, 1280,  700}},
      // smaller than the picture: shrunk, keeping the shape
      {{640, 480}, {320, 480},   {  0, 120,  320,  240}},
      {{640, 480}, {640, 240},   {160,   0,  320,  240}},
      {{640, 480}, {0, 0},       {  0,   0,    0,    0}},  // minimised
      // clang-format on
  };
  for (const RectCase& c : cases) {
    PictureRect rect = picture_rect(c.shown, c.window);
    EXPECT_EQ(rect, c.expected) << c.shown.width << "x" << c.shown.height << " in "
                                << c.window.width << "x" << c.window.height << ": got " << rect.x
                                << "," << rect.y << " " << rect.width << "x" << rect.height;
  }
}

}  // namespace
}  // namespace platform

#include "dos/bgi.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "clean_machine.h"
#include "framebuffer_probe.h"
#include "pc/graphics_adapter.h"
#include "pc/pc_fonts.h"
#include "pc/pc_palette.h"
#include "session/headless_presenter.h"

namespace {

using graphics_test::coloured_pixels;
using graphics_test::drawn_pixel;
using graphics_test::glyph_bit;
using platform::graphics_adapter;

class BgiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::use_clean_machine();
    int driver = 0, mode = 0;
    registerbgidriver(EGAVGA_driver);
    detectgraph(&driver, &mode);
    initgraph(&driver, &mode, "");
    setgraphmode(VGAHI);
  }
};

void fill_square(int left, int top, int right, int bottom) {
  const int corners[] = {left, top, right, top, right, bottom, left, bottom};
  fillpoly(4, corners);
}

// The colour of each pixel of a square, checked against what it should be.
void expect_square(int left, int top, int right, int bottom,
                   const std::function<uint8_t(int x, int y)>& expected) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      EXPECT_EQ(drawn_pixel(x, y), expected(x, y)) << "at (" << x << ", " << y << ")";
    }
  }
}

bool on_border(int x, int y, int left, int top, int right, int bottom) {
  return x == left || x == right || y == top || y == bottom;
}

TEST_F(BgiTest, DetectionReportsVgaHighAndStartsTheCleared640x480Mode) {
  int driver = 0, mode = 0;
  detectgraph(&driver, &mode);
  EXPECT_EQ(driver, VGA);
  EXPECT_EQ(mode, VGAHI);
  EXPECT_EQ(graphics_adapter().mode, platform::VideoMode::vga_640x480);
  EXPECT_EQ(graphics_adapter().width, 640);
  EXPECT_EQ(graphics_adapter().height, 480);
  EXPECT_EQ(coloured_pixels(), 0);
}

TEST_F(BgiTest, AFilledCellSquareCoversItsNinePixelsAndNothingElse) {
  setfillstyle(SOLID_FILL, 10);
  setcolor(10);
  fill_square(3, 6, 5, 8);
  expect_square(2, 5, 6, 9,
                [](int x, int y) { return x >= 3 && x <= 5 && y >= 6 && y <= 8 ? 10 : 0; });
  EXPECT_EQ(coloured_pixels(), 9);
}

TEST_F(BgiTest, TheOutlineIsInTheDrawingColourAndTheInsideInTheFillColour) {
  setfillstyle(SOLID_FILL, 4);
  setcolor(15);
  fill_square(10, 10, 19, 19);
  expect_square(10, 10, 19, 19,
                [](int x, int y) { return on_border(x, y, 10, 10, 19, 19) ? 15 : 4; });
}

TEST_F(BgiTest, AnEmptyFillPaintsTheInsideInColourZero) {
  setfillstyle(SOLID_FILL, 3);
  setcolor(3);
  fill_square(0, 0, 30, 30);
  setfillstyle(EMPTY_FILL, 15);
  setcolor(14);
  fill_square(10, 10, 20, 20);
  expect_square(10, 10, 20, 20,
                [](int x, int y) { return on_border(x, y, 10, 10, 20, 20) ? 14 : 0; });
  EXPECT_EQ(drawn_pixel(9, 9), 3);
}

TEST_F(BgiTest, APolygonOtherThanASquareIsFilledInside) {
  setfillstyle(SOLID_FILL, 2);
  setcolor(15);
  const int triangle[] = {0, 0, 20, 0, 0, 20};
  fillpoly(3, triangle);
  EXPECT_EQ(drawn_pixel(4, 4), 2);
  EXPECT_EQ(drawn_pixel(10, 10), 15);  // on the slanted edge
  EXPECT_EQ(drawn_pixel(15, 15), 0);
}

TEST_F(BgiTest, UprightRectanglesFillAsAnyOtherPolygonDoes) {
  struct Box {
    int left, top, right, bottom;
  };
  // clang-format off
  const Box boxes[] = {
    {3, 6, 5, 8},      // a map cell
    {10, 10, 10, 15},  // one pixel wide
    {10, 10, 15, 10},  // one pixel high
    {20, 20, 21, 21},  // no inside
    {30, 30, 40, 34},
    {-3, -3, 2, 2},    // off the top-left corner
  };
  // clang-format on
  setfillstyle(SOLID_FILL, 4);
  setcolor(15);
  for (const Box& box : boxes) {
    const int four[] = {box.left,  box.top,    box.right, box.top,
                        box.right, box.bottom, box.left,  box.bottom};
    // The corner repeated at the end makes a five-point polygon of the same shape.
    const int five[] = {box.left,   box.top,  box.right,  box.top,  box.right,
                        box.bottom, box.left, box.bottom, box.left, box.top};
    cleardevice();
    fillpoly(4, four);
    std::vector<uint8_t> upright = graphics_adapter().pages[0];
    cleardevice();
    fillpoly(5, five);
    EXPECT_TRUE(graphics_adapter().pages[0] == upright)
        << "box " << box.left << ", " << box.top << ", " << box.right << ", " << box.bottom;
  }
}

TEST_F(BgiTest, ARectangleIsAOnePixelOutlineOnly) {
  setcolor(15);
  rectangle(30, 40, 32, 42);
  expect_square(29, 39, 33, 43, [](int x, int y) {
    bool inside = x >= 30 && x <= 32 && y >= 40 && y <= 42;
    return inside && !(x == 31 && y == 41) ? 15 : 0;
  });
}

TEST_F(BgiTest, TextIsPlacedByItsTopLeftCornerInTheDrawingColourOnly) {
  setfillstyle(SOLID_FILL, 1);
  setcolor(1);
  fill_square(190, 450, 230, 470);
  setcolor(14);
  outtextxy(200, 460, "AB");
  for (int i = 0; i < 2; ++i) {
    const uint8_t* glyph = platform::kFont8x8[static_cast<uint8_t>("AB"[i])];
    expect_square(200 + 8 * i, 460, 207 + 8 * i, 467, [&](int x, int y) {
      return glyph_bit(glyph, x - 200 - 8 * i, y - 460) ? 14 : 1;
    });
  }
  EXPECT_EQ(drawn_pixel(199, 460), 1);
  EXPECT_EQ(drawn_pixel(216, 460), 1);
}

TEST_F(BgiTest, TextClipsAtTheScreenEdges) {
  setcolor(15);
  outtextxy(636, 476, "WW");
  outtextxy(-4, -4, "W");
  const uint8_t* glyph = platform::kFont8x8['W'];
  expect_square(636, 476, 639, 479,
                [&](int x, int y) { return glyph_bit(glyph, x - 636, y - 476) ? 15 : 0; });
  expect_square(0, 0, 3, 3, [&](int x, int y) { return glyph_bit(glyph, x + 4, y + 4) ? 15 : 0; });
}

TEST_F(BgiTest, ClearDeviceClearsTheScreenToColourZero) {
  setfillstyle(SOLID_FILL, 6);
  fill_square(0, 0, 639, 479);
  cleardevice();
  EXPECT_EQ(coloured_pixels(), 0);
}

TEST_F(BgiTest, TheBackgroundColourChangesHowColourZeroLooks) {
  setfillstyle(SOLID_FILL, 2);
  setcolor(2);
  fill_square(0, 0, 2, 2);
  setbkcolor(1);
  EXPECT_EQ(graphics_adapter().visual_rgb(5, 5), platform::standard_colours()[1]);
  EXPECT_EQ(graphics_adapter().visual_rgb(1, 1), platform::standard_colours()[2]);
  setbkcolor(0);
  EXPECT_EQ(graphics_adapter().visual_rgb(5, 5), (platform::Rgb{0, 0, 0}));
}

TEST_F(BgiTest, EachDrawingOperationRecordsOneChange) {
  const int square[] = {0, 0, 2, 0, 2, 2, 0, 2};
  const std::function<void()> operations[] = {
      [&] { fillpoly(4, square); }, [] { rectangle(0, 0, 5, 5); }, [] { outtextxy(0, 0, "text"); },
      [] { cleardevice(); },        [] { setbkcolor(1); },
  };
  for (const auto& operation : operations) {
    uint64_t before = graphics_adapter().generation;
    operation();
    EXPECT_EQ(graphics_adapter().generation, before + 1);
  }
}

TEST_F(BgiTest, CloseGraphReturnsToTextAndLaterDrawingIsHarmless) {
  closegraph();
  EXPECT_EQ(graphics_adapter().mode, platform::VideoMode::text);
  fill_square(0, 0, 10, 10);
  rectangle(0, 0, 10, 10);
  outtextxy(0, 0, "x");
  cleardevice();
  EXPECT_TRUE(graphics_adapter().pages.empty());
}

}  // namespace

#include "dos/ega_screen.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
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
using graphics_test::page_pixel;
using platform::graphics_adapter;
using platform::standard_colours;

class EgaScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::use_clean_machine();
    ega::screen_mode();
  }
};

TEST_F(EgaScreenTest, TheModeHasTwoClear640x350Pages) {
  EXPECT_EQ(graphics_adapter().mode, platform::VideoMode::ega_640x350);
  EXPECT_EQ(graphics_adapter().width, 640);
  EXPECT_EQ(graphics_adapter().height, 350);
  ASSERT_EQ(graphics_adapter().pages.size(), 2u);
  EXPECT_EQ(graphics_adapter().active_page, 0);
  EXPECT_EQ(graphics_adapter().visual_page, 0);
}

TEST_F(EgaScreenTest, DrawingOnOnePageWhileTheOtherIsShownLeavesTheShownOneAlone) {
  ega::set_pages(0, 1);
  ega::pset(5, 5, 12);
  EXPECT_EQ(page_pixel(0, 5, 5), 12);
  EXPECT_EQ(page_pixel(1, 5, 5), 0);
  EXPECT_EQ(graphics_adapter().visual_rgb(5, 5), standard_colours()[0]);
  ega::set_pages(1, 0);
  EXPECT_EQ(graphics_adapter().visual_rgb(5, 5), standard_colours()[12]);
  ega::pset(6, 6, 9);
  EXPECT_EQ(page_pixel(1, 6, 6), 9);
  EXPECT_EQ(page_pixel(0, 6, 6), 0);
}

TEST_F(EgaScreenTest, APageTheModeLacksChangesNothing) {
  ega::set_pages(1, 1);
  ega::set_pages(2, 0);
  ega::set_pages(0, -1);
  EXPECT_EQ(graphics_adapter().active_page, 1);
  EXPECT_EQ(graphics_adapter().visual_page, 1);
}

TEST_F(EgaScreenTest, TheBackgroundColourShowsOnBothPages) {
  ega::set_colours(0, 1);
  for (int page : {0, 1}) {
    ega::set_pages(1, page);
    EXPECT_EQ(graphics_adapter().visual_rgb(100, 100), standard_colours()[1]) << "page " << page;
  }
}

TEST_F(EgaScreenTest, ClearingFillsTheDrawingPageWithTheBackground) {
  ega::set_pages(1, 1);
  ega::line(0, 0, 639, 349, 14);
  ega::set_colours(0, 1);
  ega::clear_page();
  EXPECT_EQ(coloured_pixels(), 0);
  EXPECT_EQ(graphics_adapter().visual_rgb(320, 175), standard_colours()[1]);
}

struct LineCase {
  const char* name;
  int x1, y1, x2, y2;
  std::vector<std::pair<int, int>> pixels;
};

class EgaLineTest : public EgaScreenTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(EgaLineTest, ALineSetsExactlyItsPixels) {
  const LineCase& line = GetParam();
  ega::line(line.x1, line.y1, line.x2, line.y2, 9);
  std::set<std::pair<int, int>> expected(line.pixels.begin(), line.pixels.end());
  EXPECT_EQ(coloured_pixels(), int(expected.size()));
  for (auto [x, y] : expected) EXPECT_EQ(drawn_pixel(x, y), 9) << "at (" << x << ", " << y << ")";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lines, EgaLineTest, ::testing::Values(
  LineCase{"horizontal",  10, 20, 14, 20, {{10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20}}},
  LineCase{"backwards",   14, 20, 10, 20, {{10, 20}, {11, 20}, {12, 20}, {13, 20}, {14, 20}}},
  LineCase{"vertical",    302, 0, 302, 3, {{302, 0}, {302, 1}, {302, 2}, {302, 3}}},
  LineCase{"diagonal",    0, 0, 3, 3,     {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
  LineCase{"anti",        3, 0, 0, 3,     {{3, 0}, {2, 1}, {1, 2}, {0, 3}}},
  LineCase{"shallow",     0, 0, 6, 2,     {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
  LineCase{"one pixel",   7, 7, 7, 7,     {{7, 7}}},
  LineCase{"off the page", 638, 349, 641, 349, {{638, 349}, {639, 349}}}
), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) if (c == ' ') c = '_';
  return name;
});
// clang-format on

TEST_F(EgaScreenTest, TextFillsWholeCharacterCellsOfTheGrid) {
  ega::line(60, 42, 90, 42, 3);
  ega::set_colours(15, 0);
  ega::print_at(4, 10, "Q=");
  for (int i = 0; i < 2; ++i) {
    const uint8_t* glyph = platform::kFont8x14[static_cast<uint8_t>("Q="[i])];
    int left = (10 - 1 + i) * 8, top = (4 - 1) * 14;
    for (int y = 0; y < 14; ++y) {
      for (int x = 0; x < 8; ++x) {
        EXPECT_EQ(drawn_pixel(left + x, top + y), glyph_bit(glyph, x, y) ? 15 : 0)
            << "character " << i << " at (" << x << ", " << y << ")";
      }
    }
  }
  EXPECT_EQ(drawn_pixel(71, 42), 3);
  EXPECT_EQ(drawn_pixel(88, 42), 3);
}

TEST_F(EgaScreenTest, TheBottomRightCellIsOnThePage) {
  ega::set_colours(14, 0);
  ega::print_at(25, 80, "\xDB");  // a full block
  EXPECT_EQ(drawn_pixel(632, 336), 14);
  EXPECT_EQ(drawn_pixel(639, 349), 14);
  EXPECT_EQ(coloured_pixels(), 8 * 14);
}

TEST_F(EgaScreenTest, TextModeLeavesGraphicsAndLaterDrawingIsHarmless) {
  ega::text_mode();
  EXPECT_EQ(graphics_adapter().mode, platform::VideoMode::text);
  ega::pset(1, 1, 1);
  ega::line(0, 0, 10, 10, 1);
  ega::clear_page();
  ega::print_at(1, 1, "x");
  ega::set_pages(1, 1);
  EXPECT_TRUE(graphics_adapter().pages.empty());
}

}  // namespace

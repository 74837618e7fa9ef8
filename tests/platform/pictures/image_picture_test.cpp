// Sixel and kitty pictures of a page: the whole image when a page is shown
// anew, then only the cells that changed, at their place; the notice where
// even the page's own pixels do not fit.
#include <gtest/gtest.h>

#include <string>

#include "pictures/kitty_picture.h"
#include "pictures/sixel_picture.h"
#include "test_pages.h"

namespace terminal_graphics_test {
namespace {

using platform::GraphicsAdapter;
using platform::TerminalSize;
using platform::VideoMode;

// Cells of 8 x 16 pixels; the 450 x 450 map fits at scale 1.
constexpr TerminalSize kTerminal{100, 40, 800, 640};
constexpr char kEmptyScreen[] = "\x1b[?25l\x1b[0m\x1b[H\x1b[2J";

TEST(SixelPicture, TheFirstFrameEmptiesTheScreenAndSendsTheWholeImage) {
  GraphicsAdapter page = vga_map_page();
  platform::SixelPicture picture;
  std::string out = next_frame(picture, page, kTerminal);
  EXPECT_EQ(out.rfind(std::string(kEmptyScreen) + "\x1bP0;1;0q\"1;1;450;450", 0), 0u) << out;
  EXPECT_EQ(count_of(out, "\x1bP"), 1u);
  EXPECT_EQ(next_frame(picture, page, kTerminal), "");
}

TEST(SixelPicture, AChangedCellIsSentAsTheCellsAroundItAtTheirPlace) {
  GraphicsAdapter page = vga_map_page();
  platform::SixelPicture picture;
  next_frame(picture, page, kTerminal);
  fill(page, 30, 60, 32, 62, 10);  // map row 20, column 10
  std::string out = next_frame(picture, page, kTerminal);
  // Pixels 24-39 across and 48-63 down: the cell in column 4, row 4.
  EXPECT_EQ(out.rfind("\x1b[4;4H\x1bP0;1;0q\"1;1;16;16", 0), 0u) << out;
  EXPECT_EQ(count_of(out, "\x1bP"), 1u);
  EXPECT_EQ(out.find("\x1b[2J"), std::string::npos);
  EXPECT_LT(out.size(), 100u);
}

TEST(SixelPicture, DrawingTheSameColoursAgainSendsNothing) {
  GraphicsAdapter page = vga_map_page();
  platform::SixelPicture picture;
  next_frame(picture, page, kTerminal);
  fill(page, 30, 60, 32, 62, 1);
  EXPECT_EQ(next_frame(picture, page, kTerminal), "");
}

TEST(SixelPicture, FarApartChangesAreSentApart) {
  GraphicsAdapter page = vga_map_page();
  platform::SixelPicture picture;
  next_frame(picture, page, kTerminal);
  fill(page, 0, 0, 2, 2, 10);
  fill(page, 447, 447, 449, 449, 10);
  std::string out = next_frame(picture, page, kTerminal);
  EXPECT_EQ(count_of(out, "\x1bP"), 2u);
  EXPECT_NE(out.find("\x1b[1;1H\x1bP"), std::string::npos);
  EXPECT_NE(out.find("\x1b[28;56H\x1bP"), std::string::npos);  // pixel 447 is in cell 56, row 28
}

TEST(SixelPicture, WhenMostChangedTheWholeImageIsSentAgain) {
  GraphicsAdapter page = vga_map_page();
  platform::SixelPicture picture;
  next_frame(picture, page, kTerminal);
  fill(page, 0, 0, 449, 300, 2);
  std::string out = next_frame(picture, page, kTerminal);
  EXPECT_EQ(out.rfind(kEmptyScreen, 0), 0u);
  EXPECT_NE(out.find("\"1;1;450;450"), std::string::npos);
}

TEST(SixelPicture, AnotherPageShownReplacesThePictureEntirely) {
  GraphicsAdapter page = blank_page(VideoMode::ega_640x350);
  write_text(page, 72, 42, 15, "Q = Quit");  // the help page, on page 0
  page.active_page = 1;
  page.pages[1].assign(page.pages[1].size(), 0);
  for (int x = 0; x < 303; ++x) page.pages[1][x] = 14;  // the map page's top line
  platform::SixelPicture picture;
  next_frame(picture, page, kTerminal);
  page.visual_page = 1;
  ++page.generation;
  std::string out = next_frame(picture, page, kTerminal);
  EXPECT_EQ(out.rfind(kEmptyScreen, 0), 0u);              // the help text goes
  EXPECT_NE(out.find("\"1;1;606;2"), std::string::npos);  // twice as large, at 4:3
}

TEST(SixelPicture, ATerminalTooSmallForThePagesOwnPixelsGetsTheNoticeOnly) {
  GraphicsAdapter page = vga_map_page();
  platform::SixelPicture picture;
  const TerminalSize xterm{80, 24, 484, 316};  // cells of 6 x 13
  std::string out = next_frame(picture, page, xterm);
  EXPECT_EQ(out.find("\x1bP"), std::string::npos);
  EXPECT_NE(out.find("\x1b[24;1H"), std::string::npos);
  EXPECT_NE(out.find("Terminal is 80x24: enlarge it to 80x36."), std::string::npos) << out;
  fill(page, 30, 60, 32, 62, 10);
  EXPECT_EQ(next_frame(picture, page, xterm), "");
  out = next_frame(picture, page, kTerminal);  // enlarged
  EXPECT_NE(out.find("\"1;1;450;450"), std::string::npos);
}

TEST(SixelPicture, ALargerTerminalShowsTheImageScaledUp) {
  GraphicsAdapter page = vga_map_page();
  platform::SixelPicture picture;
  std::string out = next_frame(picture, page, {200, 80, 1600, 1280});
  EXPECT_NE(out.find("\"1;1;900;900"), std::string::npos);
  fill(page, 30, 60, 32, 62, 10);  // pixels 60-65 across and 120-125 down
  out = next_frame(picture, page, {200, 80, 1600, 1280});
  EXPECT_EQ(out.rfind("\x1b[8;8H\x1bP0;1;0q\"1;1;16;16", 0), 0u) << out;
}

// Konsole, among others, shows placed images but no edits of one (a=f).
TEST(KittyPicture, AChangedCellIsPlacedAsAnImageOfItsOwnAtItsCell) {
  GraphicsAdapter page = vga_map_page();
  platform::KittyPicture picture;
  next_frame(picture, page, kTerminal);
  fill(page, 30, 60, 32, 62, 10);
  std::string out = next_frame(picture, page, kTerminal);
  // Pixels 24-39 across and 48-63 down: the cell in column 4, row 4.
  EXPECT_EQ(out.rfind("\x1b[4;4H\x1b_Ga=T,f=24,o=z,q=2,C=1,i=2,p=1,s=16,v=16,m=0;", 0), 0u) << out;
  EXPECT_EQ(count_of(out, "\x1b_G"), 1u);
  EXPECT_EQ(out.find("a=f"), std::string::npos);
  EXPECT_LT(out.size(), 200u);
}

TEST(KittyPicture, APartCoveringAnEarlierOneDeletesItOnceDrawn) {
  GraphicsAdapter page = vga_map_page();
  platform::KittyPicture picture;
  next_frame(picture, page, kTerminal);
  fill(page, 30, 60, 32, 62, 10);
  next_frame(picture, page, kTerminal);  // image 2
  fill(page, 30, 60, 40, 62, 4);         // the same cell and the next
  std::string out = next_frame(picture, page, kTerminal);
  size_t placed = out.find("a=T,f=24,o=z,q=2,C=1,i=3,");
  size_t deleted = out.find("\x1b_Ga=d,d=I,q=2,i=2;\x1b\\");
  ASSERT_NE(placed, std::string::npos) << out;
  ASSERT_NE(deleted, std::string::npos) << out;
  EXPECT_LT(placed, deleted);
  fill(page, 100, 100, 102, 102, 4);  // elsewhere: image 3 stays
  out = next_frame(picture, page, kTerminal);
  EXPECT_EQ(out.find("a=d"), std::string::npos) << out;
}

TEST(KittyPicture, ManyPartsGiveWayToTheWholeImageAgain) {
  GraphicsAdapter page = vga_map_page();
  platform::KittyPicture picture;
  next_frame(picture, page, kTerminal);
  size_t wholes = 0;
  // Far-apart single cells, none covering another.
  for (int step = 0; step < 300; ++step) {
    int x = (step % 25) * 18, y = (step / 25) * 36;
    fill(page, x, y, x + 2, y + 2, static_cast<uint8_t>(2 + step % 2));
    std::string out = next_frame(picture, page, kTerminal);
    if (out.find("a=d,d=A") != std::string::npos) {
      ++wholes;
      EXPECT_NE(out.find("a=T,f=100,q=2,C=1,i=1,p=1"), std::string::npos);
    }
  }
  EXPECT_GE(wholes, 1u);
  EXPECT_LE(wholes, 3u);
}

TEST(KittyPicture, ItsRemovalDeletesEveryImage) {
  platform::KittyPicture picture;
  EXPECT_EQ(picture.clear().rfind("\x1b_Ga=d,d=A,q=2;\x1b\\", 0), 0u);
}

// Konsole at 80 x 24 was told to go to 74 columns, which shows nothing more.
TEST(PictureNotice, NamesASizeNoSmallerThanTheTerminalEitherWay) {
  struct Case {
    TerminalSize size, needed;
    const char* notice;
  };
  const Case cases[] = {
      {{80, 24}, {74, 26}, "Terminal is 80x24: enlarge it to 80x26."},
      {{40, 20}, {75, 36}, "Terminal is 40x20: enlarge it to 75x36."},
      {{200, 20}, {150, 76}, "Terminal is 200x20: enlarge it to 200x76."},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(platform::small_terminal_picture_notice(test.size, test.needed), test.notice);
  }
}

// The page pixel under a point of the terminal, in cells from its corner:
// the image starts at the terminal's first pixel, at the scale that fits.
TEST(ImagePicture, TellsThePagePixelUnderAPointOfTheTerminal) {
  GraphicsAdapter page = vga_map_page();
  platform::SixelPicture picture;
  EXPECT_EQ(picture.page_point(1.5, 1.5), std::nullopt) << "nothing before a frame";
  next_frame(picture, page, kTerminal);  // scale 1, cells of 8 x 16
  EXPECT_EQ(picture.page_point(0, 0), (platform::PagePoint{0, 0}));
  EXPECT_EQ(picture.page_point(3.5, 2.25), (platform::PagePoint{28, 36}));
  // Twice as large in a terminal twice as large.
  next_frame(picture, page, {200, 80, 1600, 1280});
  EXPECT_EQ(picture.page_point(3.5, 2.25), (platform::PagePoint{14, 18}));
}

}  // namespace
}  // namespace terminal_graphics_test

// The half-block picture: which colours the cells show, what is cropped,
// and that a change writes only the cells it touches.
#include "pictures/half_block_picture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ansi/screen_renderer.h"
#include "test_pages.h"

namespace terminal_graphics_test {
namespace {

using platform::ColourDepth;
using platform::GraphicsAdapter;
using platform::HalfBlockPicture;
using platform::TerminalSize;
using platform::VideoMode;
using Shown = HalfBlockPicture::ShownCell;

constexpr TerminalSize kLargeTerminal{250, 100};

struct PictureCase {
  const char* name;
  VideoMode mode;
  std::function<void(GraphicsAdapter&)> draw;
  TerminalSize needed;
  int column, row;  // a cell to look at
  Shown shown;
};

const PictureCase kPictureCases[] = {
    {"one VGA map cell above another",
     VideoMode::vga_640x480,
     [](GraphicsAdapter& page) {
       fill(page, 0, 0, 2, 2, 14);
       fill(page, 0, 3, 2, 5, 1);
     },
     {1, 1},
     1,
     1,
     {14, 1}},
    {"a lone cell far from the corner is the whole picture",
     VideoMode::vga_640x480,
     [](GraphicsAdapter& page) { fill(page, 60, 30, 62, 32, 2); },
     {1, 1},
     1,
     1,
     {2, 0}},
    {"the whole VGA map: 150 x 75 cells",
     VideoMode::vga_640x480,
     [](GraphicsAdapter& page) { fill(page, 0, 0, 449, 449, 1); },
     {150, 75},
     150,
     75,
     {1, 1}},
    {"the cursor box wins over the cell's centre",
     VideoMode::vga_640x480,
     [](GraphicsAdapter& page) {
       fill(page, 0, 0, 5, 5, 2);
       fill(page, 0, 0, 2, 2, 15);
       fill(page, 1, 1, 1, 1, 2);
     },
     {2, 1},
     1,
     1,
     {15, 2}},
    {"one text pixel keeps its block",
     VideoMode::vga_640x480,
     [](GraphicsAdapter& page) {
       fill(page, 0, 0, 5, 5, 1);
       fill(page, 6, 0, 8, 5, 0);
       fill(page, 7, 4, 7, 4, 15);
     },
     {3, 1},
     3,
     1,
     {0, 15}},
    {"EGA map cells of 2 x 1 pixels from x 1, in the yellow frame",
     VideoMode::ega_640x350,
     [](GraphicsAdapter& page) {
       fill(page, 0, 0, 302, 151, 14);
       fill(page, 1, 1, 300, 150, 2);
       fill(page, 3, 2, 4, 2, 10);  // map row 2, column 2
     },
     {152, 76},
     3,
     2,
     {10, 2}},
    {"the EGA frame at x 0 keeps a column of its own",
     VideoMode::ega_640x350,
     [](GraphicsAdapter& page) {
       fill(page, 0, 0, 302, 151, 14);
       fill(page, 1, 1, 300, 150, 2);
     },
     {152, 76},
     1,
     2,
     {14, 14}},
    {"colour 0 shows the background colour",
     VideoMode::vga_640x480,
     [](GraphicsAdapter& page) {
       page.background = 4;
       fill(page, 0, 0, 2, 2, 14);
       fill(page, 3, 3, 5, 5, 14);
     },
     {2, 1},
     2,
     1,
     {4, 14}},
};

TEST(HalfBlockPicture, CellsShowTheBlocksColours) {
  for (const PictureCase& test : kPictureCases) {
    SCOPED_TRACE(test.name);
    GraphicsAdapter page = blank_page(test.mode);
    test.draw(page);
    HalfBlockPicture picture(ColourDepth::indexed256);
    std::string out = next_frame(picture, page, kLargeTerminal);
    EXPECT_EQ(picture.needed(), test.needed);
    EXPECT_EQ(picture.shown(test.column, test.row), test.shown);
    EXPECT_EQ(picture.shown(test.needed.columns + 1, 1), (Shown{page.background, page.background}));
  }
}

TEST(HalfBlockPicture, ColoursAreWrittenInTheChosenDepth) {
  GraphicsAdapter page = blank_page(VideoMode::vga_640x480);
  fill(page, 0, 0, 2, 2, 14);
  fill(page, 0, 3, 2, 5, 1);
  HalfBlockPicture indexed(ColourDepth::indexed256);
  std::string out = next_frame(indexed, page, kLargeTerminal);
  EXPECT_NE(out.find("\x1b[38;5;227;48;5;19m\u2580"), std::string::npos) << out;
  HalfBlockPicture direct(ColourDepth::direct24);
  out = next_frame(direct, page, kLargeTerminal);
  EXPECT_NE(out.find("\x1b[38;2;255;255;85;48;2;0;0;170m\u2580"), std::string::npos) << out;
}

TEST(HalfBlockPicture, OneChangedMapCellWritesOneTerminalCell) {
  GraphicsAdapter page = vga_map_page();
  HalfBlockPicture picture(ColourDepth::indexed256);
  next_frame(picture, page, kLargeTerminal);
  EXPECT_EQ(next_frame(picture, page, kLargeTerminal), "");  // nothing new
  ++page.generation;
  EXPECT_EQ(next_frame(picture, page, kLargeTerminal), "");  // a change that changes no pixel

  fill(page, 30, 60, 32, 62, 10);  // map row 20, column 10
  std::string out = next_frame(picture, page, kLargeTerminal);
  EXPECT_EQ(out, "\x1b[11;11H\x1b[38;5;83m\u2580") << out;
  EXPECT_EQ(picture.shown(11, 11), (Shown{10, 1}));
}

TEST(HalfBlockPicture, ASmallTerminalShowsWhatFitsAndANotice) {
  GraphicsAdapter page = vga_map_page();
  HalfBlockPicture picture(ColourDepth::indexed256);
  std::string out = next_frame(picture, page, {80, 25});
  EXPECT_NE(out.find("Terminal is 80x25: enlarge it to 150x75."), std::string::npos);
  EXPECT_EQ(picture.shown(80, 24), (Shown{1, 1}));
  EXPECT_EQ(picture.shown(1, 25), Shown{});  // the notice row
  EXPECT_EQ(count_of(out, "\x1b[25;"), 1u);  // only the notice is written there

  // Growing the terminal draws everything anew, without a notice.
  out = next_frame(picture, page, kLargeTerminal);
  EXPECT_EQ(out.find("Terminal is"), std::string::npos);
  EXPECT_EQ(picture.shown(150, 75), (Shown{1, 1}));
}

TEST(HalfBlockPicture, AfterClearingTheNextFrameDrawsEverything) {
  GraphicsAdapter page = vga_map_page();
  HalfBlockPicture picture(ColourDepth::indexed256);
  std::string first = next_frame(picture, page, kLargeTerminal);
  EXPECT_EQ(picture.clear(), "\x1b[0m\x1b[H\x1b[2J");  // in the terminal's own colours
  EXPECT_EQ(next_frame(picture, page, kLargeTerminal), first);
}

// The characters of a row from a column on, with their colours.
std::string row_codes(const HalfBlockPicture& picture, int column, int row, int count,
                      uint8_t colour) {
  std::string codes;
  for (int i = 0; i < count; ++i) {
    Shown cell = picture.shown(column + i, row);
    codes += cell.code != 0 && cell.upper == colour ? static_cast<char>(cell.code) : '.';
  }
  return codes;
}

TEST(HalfBlockPicture, TextsOfTheVgaPanelAreWrittenAsCharacters) {
  GraphicsAdapter page = vga_map_page();
  fill(page, 0, 0, 2, 2, 14);
  write_text(page, 500, 30, 15, "Mode:");
  write_text(page, 548, 30, 10, "Frst");
  write_text(page, 490, 300, 14, "Current Tile:");
  write_text(page, 500, 100, 15, "F2");
  HalfBlockPicture picture(ColourDepth::indexed256);
  std::string out = next_frame(picture, page, kLargeTerminal);
  EXPECT_EQ(picture.needed(), (TerminalSize{197, 75}));  // the map and the panel
  // x / 3 + 1, and the row of the glyphs' middle: (y + 4) / 6 + 1.
  EXPECT_EQ(row_codes(picture, 167, 6, 5, 15), "Mode:");
  EXPECT_EQ(row_codes(picture, 183, 6, 4, 10), "Frst");
  EXPECT_EQ(row_codes(picture, 164, 51, 13, 14), "Current.Tile:");
  EXPECT_EQ(row_codes(picture, 167, 18, 2, 15), "F2");
  EXPECT_EQ(picture.shown(172, 6), (Shown{0, 0}));  // no blocks of the letters beside them
  EXPECT_NE(out.find("Tile:"), std::string::npos);
  EXPECT_EQ(picture.shown(1, 1), (Shown{14, 1}));  // the map as before
}

TEST(HalfBlockPicture, APageOfTextIsShownOneCharacterCellATerminalCell) {
  GraphicsAdapter page = blank_page(VideoMode::ega_640x350);
  page.background = 1;
  write_text(page, 8 * 9, 14 * 3, 14, "HELP");
  write_text(page, 8 * 9, 14 * 19, 13, "PRESS <f1> to toggle");
  HalfBlockPicture picture(ColourDepth::indexed256);
  next_frame(picture, page, kLargeTerminal);
  EXPECT_EQ(picture.needed(), (TerminalSize{20, 17}));  // rows 4 to 20 of the text grid
  EXPECT_EQ(row_codes(picture, 1, 1, 4, 14), "HELP");
  EXPECT_EQ(row_codes(picture, 1, 17, 20, 13), "PRESS.<f1>.to.toggle");
  EXPECT_EQ(picture.shown(5, 1), (Shown{1, 1}));
}

// GNU screen's erase paints in the outer terminal's background (no bce):
// the page's background came out white. Spaces in its colour follow the
// erase, and the rest is as with bce.
TEST(HalfBlockPicture, WithoutBackgroundEraseSpacesPaintTheBackground) {
  GraphicsAdapter page = blank_page(VideoMode::vga_640x480);
  fill(page, 0, 0, 29, 5, 1);  // blue above and below black
  fill(page, 0, 18, 29, 23, 1);
  HalfBlockPicture erasing_in_colour(ColourDepth::indexed256, true);
  HalfBlockPicture erasing_unpainted(ColourDepth::indexed256, false);
  std::string painted = next_frame(erasing_in_colour, page, kLargeTerminal);
  std::string unpainted = next_frame(erasing_unpainted, page, kLargeTerminal);
  const std::string erase = "\x1b[0;48;5;16m\x1b[?25l\x1b[H\x1b[2J";
  ASSERT_EQ(painted.rfind(erase, 0), 0u);
  EXPECT_EQ(unpainted,
            erase + platform::spaces_over(kLargeTerminal) + painted.substr(erase.size()));
  EXPECT_EQ(erasing_unpainted.shown(1, 2), (Shown{0, 0}));
  EXPECT_EQ(next_frame(erasing_unpainted, page, kLargeTerminal), "");
}

TEST(HalfBlockPicture, AnEmptyPageIsTheBackgroundAlone) {
  GraphicsAdapter page = blank_page(VideoMode::ega_640x350);
  page.background = 1;
  HalfBlockPicture picture(ColourDepth::indexed256);
  std::string out = next_frame(picture, page, kLargeTerminal);
  EXPECT_EQ(out, "\x1b[0;48;5;19m\x1b[?25l\x1b[H\x1b[2J");
  EXPECT_EQ(picture.needed(), (TerminalSize{0, 0}));
}

// Every cell of the terminal as the picture shows it.
std::vector<Shown> all_cells(const HalfBlockPicture& picture, TerminalSize size) {
  std::vector<Shown> cells;
  for (int row = 1; row <= size.rows; ++row) {
    for (int column = 1; column <= size.columns; ++column)
      cells.push_back(picture.shown(column, row));
  }
  return cells;
}

// A step of drawing on the VGA editor's page, as its keys do.
struct Edit {
  const char* what;
  std::function<void(GraphicsAdapter&)> draw;
};

TEST(HalfBlockPicture, WorkingOutOnlyTheChangedCellsShowsWhatWorkingOutAllOfThemDoes) {
  GraphicsAdapter page = vga_map_page();
  write_text(page, 500, 30, 15, "Mode:");
  write_text(page, 548, 30, 15, "Move");
  write_text(page, 500, 70, 15, "F1");
  write_text(page, 548, 70, 15, "MOVE");
  write_text(page, 490, 300, 14, "Current Tile:");
  fill(page, 520, 330, 540, 350, 1);
  const Edit edits[] = {
      {"a cell painted", [](GraphicsAdapter& p) { fill(p, 30, 60, 32, 62, 10); }},
      {"the mode name blanked and written anew",
       [](GraphicsAdapter& p) {
         fill(p, 548, 30, 580, 38, 0);
         write_text(p, 548, 30, 10, "Frst");
       }},
      {"the swatch in another colour", [](GraphicsAdapter& p) { fill(p, 520, 330, 540, 350, 6); }},
      {"a text cut by a box over it", [](GraphicsAdapter& p) { fill(p, 500, 74, 503, 75, 12); }},
      {"the box taken away again",
       [](GraphicsAdapter& p) {
         fill(p, 500, 74, 503, 75, 0);
         write_text(p, 500, 70, 15, "F1");
       }},
      {"a new text beside another", [](GraphicsAdapter& p) { write_text(p, 580, 70, 15, "X"); }},
      {"a text erased", [](GraphicsAdapter& p) { fill(p, 490, 300, 600, 307, 0); }},
      {"the cursor box",
       [](GraphicsAdapter& p) {
         fill(p, 33, 60, 35, 60, 15);
         fill(p, 33, 62, 35, 62, 15);
       }},
  };
  HalfBlockPicture picture(ColourDepth::indexed256);
  next_frame(picture, page, kLargeTerminal);
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.what);
    edit.draw(page);
    next_frame(picture, page, kLargeTerminal);
    GraphicsAdapter fresh_page = page;
    HalfBlockPicture fresh(ColourDepth::indexed256);
    next_frame(fresh, fresh_page, kLargeTerminal);
    EXPECT_EQ(all_cells(picture, kLargeTerminal), all_cells(fresh, kLargeTerminal));
  }
  EXPECT_EQ(row_codes(picture, 183, 6, 4, 10), "Frst");
}

// A cell's upper half shows one block of page pixels, its lower half the
// next: a point finds the middle of the block under it.
TEST(HalfBlockPicture, TellsThePagePixelUnderAPointOfTheTerminal) {
  GraphicsAdapter page = blank_page(VideoMode::vga_640x480);
  fill(page, 0, 0, 449, 449, 1);
  HalfBlockPicture picture(ColourDepth::direct24);
  EXPECT_EQ(picture.page_point(0.5, 0.25), std::nullopt) << "nothing before a frame";
  picture.frame(page, {}, kLargeTerminal);
  EXPECT_EQ(picture.page_point(0.5, 0.25), (platform::PagePoint{1, 1}));    // map cell (0, 0)
  EXPECT_EQ(picture.page_point(0.5, 0.75), (platform::PagePoint{1, 4}));    // map cell (1, 0)
  EXPECT_EQ(picture.page_point(10.2, 5.6), (platform::PagePoint{31, 34}));  // map cell (11, 10)
}

}  // namespace
}  // namespace terminal_graphics_test

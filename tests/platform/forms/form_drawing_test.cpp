// The sample form as drawn: frame, caption, controls and colours where they
// belong, and the focus visible.
#include <gtest/gtest.h>

#include "dos/console.h"
#include "scripted_form.h"

namespace forms_test {
namespace {

struct DrawnCell {
  const char* what;
  int column;
  int row;
  uint8_t ch;
  uint8_t attr;  // background in the high nibble, text colour in the low
};

// clang-format off
constexpr DrawnCell kDrawnCells[] = {
  {"frame top left",          22,  4, 201, 0x70},
  {"frame top right",         66,  4, 187, 0x70},
  {"frame bottom left",       22, 19, 200, 0x70},
  {"frame bottom right",      66, 19, 188, 0x70},
  {"frame top border",        23,  4, 205, 0x70},
  {"frame left border",       22, 10, 186, 0x70},
  {"inner area",              23,  5, ' ', 0x70},
  {"caption",                 42,  4, 'S', 0x70},
  {"caption end",             46,  4, 'p', 0x70},
  {"label access letter",     24,  6, 'S', 0x1E},
  {"label text",              25,  6, 'y', 0x1B},
  {"label without the &",     34,  6, ':', 0x1B},
  {"label padding",           48,  6, ' ', 0x1B},
  {"text box",                24,  7, 'j', 0x0B},
  {"text box padding",        48,  7, ' ', 0x0B},
  {"OK button top row",       26, 15, ' ', 0x3F},
  {"OK access letter",        29, 16, 'O', 0x3E},
  {"OK caption",              30, 16, 'K', 0x3F},
  {"OK bottom row",           33, 17, ' ', 0x3F},
  {"Map Edit on light blue",  54,  8, 'M', 0x9F},
  {"Map Edit caption",        55,  8, 'a', 0x90},
  {"Player Edit on dark grey",53, 12, 'P', 0x8E},
  {"Player Edit caption",     63, 12, 't', 0x8F},
  {"Unit Edit bottom right",  64, 17, ' ', 0x8F},
};
// clang-format on

TEST(FormDrawing, DrawsFrameControlsAndColours) {
  Events events;
  auto form = make_sample_form(events);
  form->control("SysOpName").text = "joe";
  play({look([](const platform::TextScreen& screen) {
          for (const DrawnCell& cell : kDrawnCells) {
            SCOPED_TRACE(cell.what);
            EXPECT_EQ(screen.at(cell.column, cell.row).ch, cell.ch);
            EXPECT_EQ(screen.at(cell.column, cell.row).attr, cell.attr);
          }
          EXPECT_EQ(text_at(screen, 41, 4, 7), " Setup ");
          EXPECT_EQ(text_at(screen, 24, 6, 11), "SysOp Name:");
          EXPECT_EQ(text_at(screen, 54, 12, 11), "layer Edit ");
        }),
        keys(kAltO)});
  form->show_modal();
}

TEST(FormDrawing, FocusedTextBoxHasTheCursorAtTheCaret) {
  Events events;
  auto form = make_sample_form(events);
  form->control("SysOpName").text = "joe";
  play({look([](const platform::TextScreen& screen) {
          EXPECT_EQ(screen.cursor_shape, platform::CursorShape::normal);
          EXPECT_EQ(screen.cursor_column, kSysOpNameColumn + 3);
          EXPECT_EQ(screen.cursor_row, kSysOpNameRow);
        }),
        keys(kAltO)});
  form->show_modal();
}

TEST(FormDrawing, FocusedButtonIsMarkedAndHidesTheCursor) {
  Events events;
  auto form = make_sample_form(events);
  play({keys(kTab + kTab), look([](const platform::TextScreen& screen) {
          EXPECT_EQ(screen.cursor_shape, platform::CursorShape::hidden);
          EXPECT_EQ(screen.at(28, 16).ch, 16);  // ►
          EXPECT_EQ(screen.at(31, 16).ch, 17);  // ◄
        }),
        keys(kTab), look([](const platform::TextScreen& screen) {
          EXPECT_EQ(screen.at(28, 16).ch, ' ');
          EXPECT_EQ(screen.at(39, 16).ch, 16);  // before "Cancel"
          EXPECT_EQ(screen.at(46, 16).ch, 17);
        }),
        keys(kAltO)});
  form->show_modal();
}

TEST(FormDrawing, HideLeavesTheFormOnScreen) {
  Events events;
  auto form = make_sample_form(events);
  play({keys(kAltO)});
  form->show_modal();
  EXPECT_EQ(platform::text_screen().at(22, 4).ch, 201);
  EXPECT_FALSE(form->visible());
}

}  // namespace
}  // namespace forms_test

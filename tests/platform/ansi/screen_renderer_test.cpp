#include "ansi/screen_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "pc/cp437.h"
#include "vt_screen.h"

namespace platform {
namespace {

using platform_test::VtScreen;

TextScreen full_screen() {
  TextScreen screen;
  screen.full_screen = true;
  return screen;
}

void write_at(TextScreen& screen, int column, int row, const std::string& text, uint8_t attr) {
  for (char ch : text) screen.at(column++, row) = Cell{static_cast<uint8_t>(ch), attr};
}

// A renderer that has taken over an 80 x 25 terminal, and that terminal.
struct Drawn {
  explicit Drawn(TerminalSize size = {}, TerminalTraits traits = {})
      : renderer(traits), terminal(size.columns, size.rows) {
    terminal.feed(renderer.take_over(size));
  }
  std::string frame(TextScreen& screen) {
    std::string bytes = renderer.frame(screen);
    terminal.feed(bytes);
    return bytes;
  }
  ScreenRenderer renderer;
  VtScreen terminal;
};

// Every cell the terminal shows against the text screen.
void expect_terminal_shows(const VtScreen& terminal, const TextScreen& screen, int columns,
                           int rows) {
  for (int row = 1; row <= rows; ++row) {
    for (int column = 1; column <= columns; ++column) {
      SCOPED_TRACE(testing::Message() << "column " << column << " row " << row);
      const Cell& cell = screen.at(column, row);
      ASSERT_EQ(terminal.at(column, row).glyph, cp437_to_utf8(cell.ch));
      bool blank = cell.ch == ' ' || cell.ch == 0 || cell.ch == 255;
      if (!blank) {
        ASSERT_EQ(terminal.at(column, row).fg, cell.attr & 0x0F);  // a blank shows no foreground
      }
      ASSERT_EQ(terminal.at(column, row).bg, cell.attr >> 4);
    }
  }
}

TEST(ScreenRenderer, TakeOverScrollsTheShellAwayAndErases) {
  ScreenRenderer renderer;
  std::string expected = "\x1b[0m";
  for (int row = 0; row < 25; ++row) expected += "\r\n";
  expected += "\x1b[H\x1b[37;40m\x1b[2J";
  EXPECT_EQ(renderer.take_over({80, 25}), expected);
  EXPECT_TRUE(renderer.taken_over());
}

TEST(ScreenRenderer, FirstFrameWritesOnlyWhatIsNotBlank) {
  Drawn drawn;
  TextScreen screen = full_screen();
  write_at(screen, 29, 2, "Hi", 0x0E);
  screen.cursor_shape = CursorShape::hidden;
  EXPECT_EQ(drawn.frame(screen), "\x1b[2;29H\x1b[93mHi\x1b[?25l");
}

TEST(ScreenRenderer, EveryCodeAndColourArrivesAsTheScreenHasIt) {
  Drawn drawn;
  TextScreen screen = full_screen();
  for (int i = 0; i < kScreenColumns * kScreenRows; ++i) {
    screen.cells[i] = Cell{static_cast<uint8_t>(i % 256), static_cast<uint8_t>((i / 7) % 256)};
  }
  drawn.frame(screen);
  expect_terminal_shows(drawn.terminal, screen, 80, 25);
  EXPECT_TRUE(drawn.terminal.unknown().empty()) << drawn.terminal.unknown().front();
  EXPECT_EQ(drawn.terminal.scrolled(),
            1);  // by the take-over from row 1; the screen scrolls nothing
  EXPECT_FALSE(drawn.terminal.in_sequence());
}

TEST(ScreenRenderer, ExactPaletteArrivesAsTheScreenHasIt) {
  Drawn drawn({80, 25}, {Palette::exact});
  TextScreen screen = full_screen();
  for (int i = 0; i < 256; ++i) screen.cells[i] = Cell{'A', static_cast<uint8_t>(i)};
  drawn.frame(screen);
  expect_terminal_shows(drawn.terminal, screen, 80, 25);
}

TEST(ScreenRenderer, NoChangeWritesNothing) {
  Drawn drawn;
  TextScreen screen = full_screen();
  write_at(screen, 1, 1, "Quorvanth", 0x0F);
  drawn.frame(screen);
  EXPECT_EQ(drawn.frame(screen), "");
  EXPECT_EQ(drawn.frame(screen), "");
}

struct ChangeCase {
  const char* name;
  void (*change)(TextScreen&);
  const char* bytes;
};

// The screen before: "Remaining: 11250" in white at (36,13), cursor at (1,1).
const ChangeCase kChangeCases[] = {
    {"one digit, same colour", [](TextScreen& s) { write_at(s, 50, 13, "4", 0x0F); },
     "\x1b[13;50H4\x1b[H"},
    {"two cells apart on one row",
     [](TextScreen& s) {
       write_at(s, 47, 13, "2", 0x0F);
       write_at(s, 51, 13, "9", 0x0F);
     },
     "\x1b[13;47H2\x1b[3C9\x1b[H"},
    {"a new colour", [](TextScreen& s) { write_at(s, 5, 19, "M", 0x06); },
     "\x1b[19;5H\x1b[33mM\x1b[H"},
    {"a new background", [](TextScreen& s) { write_at(s, 5, 19, "M", 0x1F); },
     "\x1b[19;5H\x1b[44mM\x1b[H"},
    {"start of the next row",
     [](TextScreen& s) {
       write_at(s, 80, 13, "x", 0x0F);
       write_at(s, 1, 14, "y", 0x0F);
     },
     "\x1b[13;80Hx\x1b[14Hy\x1b[H"},
    {"a glyph of a control code", [](TextScreen& s) { write_at(s, 2, 2, "\x01\x1b\x7f", 0x0F); },
     "\x1b[2;2H\xe2\x98\xba\xe2\x86\x90\xe2\x8c\x82\x1b[H"},
};

TEST(ScreenRenderer, AChangeWritesOnlyTheChangedCellsAndTheirColours) {
  for (const ChangeCase& test : kChangeCases) {
    SCOPED_TRACE(test.name);
    Drawn drawn;
    TextScreen screen = full_screen();
    write_at(screen, 36, 13, "Remaining: 11250", 0x0F);
    drawn.frame(screen);
    test.change(screen);
    EXPECT_EQ(drawn.frame(screen), test.bytes);
    expect_terminal_shows(drawn.terminal, screen, 80, 25);
  }
}

TEST(ScreenRenderer, CursorFollowsTheScreen) {
  Drawn drawn;
  TextScreen screen = full_screen();
  EXPECT_EQ(drawn.frame(screen), "");  // blank, cursor visible at home as erased
  screen.cursor_column = 10;
  screen.cursor_row = 5;
  EXPECT_EQ(drawn.frame(screen), "\x1b[5;10H");
  screen.cursor_shape = CursorShape::hidden;
  EXPECT_EQ(drawn.frame(screen), "\x1b[?25l");
  EXPECT_EQ(drawn.frame(screen), "");
  screen.cursor_shape = CursorShape::solid;
  EXPECT_EQ(drawn.frame(screen), "\x1b[?25h");
  EXPECT_EQ(drawn.terminal.cursor_column(), 10);
  EXPECT_EQ(drawn.terminal.cursor_row(), 5);
}

struct LayoutRow {
  TerminalSize size;
  bool last_row_blank;
  int columns, rows, screen_rows, notice_row;
};

// clang-format off
constexpr LayoutRow kLayoutRows[] = {
  {{80, 25},  false, 80, 25, 25,  0},
  {{132, 50}, false, 80, 25, 25,  0},  // larger: the screen at the top-left
  {{60, 20},  false, 60, 20, 19, 20},  // smaller: the notice in the last row
  {{80, 24},  false, 80, 24, 23, 24},
  {{80, 24},  true,  80, 24, 24,  0},  // one row short, but the last row is blank
  {{120, 24}, true,  80, 24, 24,  0},
  {{79, 24},  true,  79, 24, 23, 24},  // narrower all the same
  {{80, 23},  true,  80, 23, 22, 23},  // two rows short
  {{80, 25},  true,  80, 25, 25,  0},
  {{79, 40},  false, 79, 26, 25, 26},  // only narrower: the notice below the screen
  {{1, 1},    false,  1,  1,  0,  1},
};
// clang-format on

TEST(ScreenRenderer, LayoutOfEveryTerminalSize) {
  for (const LayoutRow& row : kLayoutRows) {
    SCOPED_TRACE(testing::Message() << row.size.columns << "x" << row.size.rows
                                    << (row.last_row_blank ? ", last row blank" : ""));
    FrameLayout layout = frame_layout(row.size, row.last_row_blank);
    EXPECT_EQ(layout.columns, row.columns);
    EXPECT_EQ(layout.rows, row.rows);
    EXPECT_EQ(layout.screen_rows, row.screen_rows);
    EXPECT_EQ(layout.notice_row, row.notice_row);
  }
}

TEST(ScreenRenderer, SmallTerminalShowsWhatFitsAndANotice) {
  Drawn drawn({60, 20});
  TextScreen screen = full_screen();
  for (int row = 1; row <= 25; ++row)
    write_at(screen, 1, row, std::string(80, 'a' + row % 26), 0x1E);
  drawn.frame(screen);
  EXPECT_EQ(drawn.terminal.scrolled(), 1);  // by the take-over only: nothing wrapped
  expect_terminal_shows(drawn.terminal, screen, 60, 19);
  EXPECT_EQ(drawn.terminal.row_text(20), small_terminal_notice({60, 20}));
  EXPECT_EQ(small_terminal_notice({60, 20}), "Terminal is 60x20: enlarge it to 80x25.");
  EXPECT_EQ(drawn.terminal.at(1, 20).bg, 7);
  EXPECT_TRUE(drawn.terminal.unknown().empty());
}

TEST(ScreenRenderer, RedrawAfterAResizeDrawsEverythingAnew) {
  Drawn drawn({60, 20});
  TextScreen screen = full_screen();
  write_at(screen, 1, 24, "bottom line", 0x0A);
  drawn.frame(screen);
  drawn.terminal.resize(100, 30);
  std::string bytes = drawn.renderer.redraw({100, 30});
  EXPECT_EQ(bytes, "\x1b[H\x1b[37;40m\x1b[2J");
  drawn.terminal.feed(bytes);
  drawn.frame(screen);
  expect_terminal_shows(drawn.terminal, screen, 80, 25);
  EXPECT_EQ(drawn.terminal.row_text(26), "");
}

struct FlowCase {
  const char* name;
  std::vector<TeletypeChar> written;
  const char* bytes;
};

const FlowCase kFlowCases[] = {
    {"plain text and line ends", {{'o', 7}, {'k', 7}, {'\r', 7}, {'\n', 7}}, "ok\r\n"},
    {"line feed alone", {{'a', 7}, {'\n', 7}, {'b', 7}}, "a\nb"},
    {"colour, then the terminal's own",
     {{'E', 0x0C}, {'!', 0x0C}, {'x', 7}},
     "\x1b[0;91mE!\x1b[0mx"},
    {"a background ends before a line feed",
     {{'B', 0x1F}, {'\n', 0x1F}, {'C', 0x1F}},
     "\x1b[0;97;44mB\x1b[0m\n\x1b[0;97;44mC"},
    {"glyphs, never control bytes",
     {{1, 7}, {27, 7}, {127, 7}, {0, 7}},
     "\xe2\x98\xba\xe2\x86\x90\xe2\x8c\x82 "},
    {"backspace moves back", {{'a', 7}, {'\b', 7}, {'b', 7}}, "a\bb"},
};

TEST(ScreenRenderer, LineModeIsAFlowOfTextAtTheShellsCursor) {
  for (const FlowCase& test : kFlowCases) {
    SCOPED_TRACE(test.name);
    ScreenRenderer renderer;
    TextScreen screen;
    screen.teletype = test.written;
    EXPECT_EQ(renderer.frame(screen), test.bytes);
    EXPECT_TRUE(screen.teletype.empty());
    EXPECT_FALSE(renderer.taken_over());
  }
}

TEST(ScreenRenderer, LineModeFinishResetsColoursAndShowsTheCursor) {
  ScreenRenderer renderer;
  TextScreen screen;
  screen.teletype = {{'U', 0x0C}, {'\r', 0x0C}, {'\n', 0x0C}};
  EXPECT_EQ(renderer.finish(screen), "\x1b[0;91mU\r\n\x1b[0m\x1b[?25h");
}

// The shell must not be left a terminal painted in the PC's black (or the
// dialog's grey): on a light terminal that is a black screen.
TEST(ScreenRenderer, FinishLeavesTheLastScreenInTheTerminalsColoursAndTheCursorBelowIt) {
  Drawn drawn;
  TextScreen screen = full_screen();
  write_at(screen, 1, 20, "plain", 0x07);
  write_at(screen, 1, 21, "=====", 0x0F);
  write_at(screen, 8, 21, "  ", 0x17);  // blanks on blue stay unpainted
  write_at(screen, 10, 21, "b", 0x17);
  screen.cursor_shape = CursorShape::hidden;
  drawn.frame(screen);
  write_at(screen, 1, 22, "x", 0x0F);
  write_at(screen, 1, 22, " ", 0x0F);  // blank again, in white: looks as before
  EXPECT_EQ(drawn.renderer.restore_sequence(), "\x1b[0m\x1b[?25h\x1b[H\x1b[2J");
  std::string bytes = drawn.renderer.finish(screen);
  std::string expected = "\x1b[0m\x1b[?25h\x1b[H\x1b[2J";
  for (int row = 1; row < 20; ++row) expected += "\r\n";
  expected += "plain\r\n\x1b[97;40m=====\x1b[0m    \x1b[37;44mb\x1b[0m\r\n";
  EXPECT_EQ(bytes, expected);
  drawn.terminal.feed(bytes);
  EXPECT_EQ(drawn.terminal.row_text(20), "plain");
  EXPECT_EQ(drawn.terminal.at(1, 20).fg, -1);
  EXPECT_EQ(drawn.terminal.at(1, 21).fg, 15);
  EXPECT_EQ(drawn.terminal.at(1, 21).bg, 0);  // white on black, readable on a white terminal
  EXPECT_EQ(drawn.terminal.at(6, 21).bg, -1);
  EXPECT_EQ(drawn.terminal.at(8, 21).bg, -1);
  EXPECT_EQ(drawn.terminal.at(10, 21).bg, 1);
  for (int row : {1, 20, 21, 25}) {
    SCOPED_TRACE(row);
    if (row != 21) {
      EXPECT_EQ(drawn.terminal.at(1, row).bg, -1);
    }
    EXPECT_EQ(drawn.terminal.at(40, row).bg, -1);
  }
  EXPECT_EQ(drawn.terminal.cursor_row(), 22);
  EXPECT_EQ(drawn.terminal.cursor_column(), 1);
  EXPECT_TRUE(drawn.terminal.cursor_visible());
  EXPECT_EQ(drawn.terminal.fg(), -1);
  EXPECT_EQ(drawn.terminal.bg(), -1);
}

TEST(ScreenRenderer, FinishOfAFullScreenScrollsByOneRow) {
  Drawn drawn;
  TextScreen screen = full_screen();
  write_at(screen, 1, 25, "last", 0x0F);
  drawn.frame(screen);
  drawn.terminal.feed(drawn.renderer.finish(screen));
  EXPECT_EQ(drawn.terminal.row_text(24), "last");
  EXPECT_EQ(drawn.terminal.cursor_row(), 25);
}

TEST(ScreenRenderer, FinishDrawsTheRowsUnderTheNotice) {
  Drawn drawn({80, 24});
  TextScreen screen = full_screen();
  write_at(screen, 1, 24, "row 24", 0x0F);
  write_at(screen, 1, 25, "row 25", 0x0F);
  drawn.frame(screen);
  EXPECT_EQ(drawn.terminal.row_text(24), small_terminal_notice({80, 24}));
  drawn.terminal.feed(drawn.renderer.finish(screen));
  EXPECT_EQ(drawn.terminal.row_text(23), "row 24");  // scrolled up by the final line end
}

TEST(ScreenRenderer, BlankScreenFinishesAtHome) {
  Drawn drawn;
  TextScreen screen = full_screen();
  drawn.frame(screen);
  EXPECT_EQ(drawn.renderer.finish(screen), "\x1b[0m\x1b[?25h\x1b[H\x1b[2J");
}

// Mouse reports must never outlive the program: a terminal left reporting
// types escape sequences into the shell at every click.
TEST(ScreenRenderer, MouseReportsAreTurnedOffOnEveryWayOut) {
  ScreenRenderer renderer;
  EXPECT_EQ(renderer.mouse_reporting(true), "\x1b[?1002h\x1b[?1006h");
  EXPECT_EQ(renderer.mouse_reporting(true), "");
  EXPECT_EQ(renderer.restore_sequence(), "\x1b[?1006l\x1b[?1002l\x1b[0m\x1b[?25h");
  TextScreen screen;
  EXPECT_EQ(renderer.finish(screen), "\x1b[?1006l\x1b[?1002l\x1b[0m\x1b[?25h");
  EXPECT_EQ(renderer.restore_sequence(), "\x1b[0m\x1b[?25h");
  EXPECT_EQ(renderer.mouse_reporting(false), "");
}

// Reports in pixels go off with the reports, and on every way out.
TEST(ScreenRenderer, PixelMouseReportsAreTurnedOffWithTheReports) {
  ScreenRenderer renderer;
  renderer.mouse_reporting(true);
  EXPECT_EQ(renderer.mouse_pixels(true), "\x1b[?1016h");
  EXPECT_EQ(renderer.mouse_pixels(true), "");
  EXPECT_EQ(renderer.modes_again(), "\x1b[?1002h\x1b[?1006h\x1b[?1016h");
  EXPECT_EQ(renderer.restore_sequence(), "\x1b[?1016l\x1b[?1006l\x1b[?1002l\x1b[0m\x1b[?25h");
  EXPECT_EQ(renderer.mouse_reporting(false), "\x1b[?1016l\x1b[?1006l\x1b[?1002l");
  EXPECT_FALSE(renderer.mouse_pixels());
  renderer.mouse_reporting(true);
  renderer.mouse_pixels(true);
  TextScreen screen;
  EXPECT_EQ(renderer.finish(screen), "\x1b[?1016l\x1b[?1006l\x1b[?1002l\x1b[0m\x1b[?25h");
  EXPECT_EQ(renderer.mouse_pixels(false), "");
}

// A terminal left with Alt as Esc, or reporting the mouse, or with a picture
// on it, is one the shell cannot use as before.
struct ModesCase {
  const char* name;
  bool mouse;
  bool alt_keys;
  const char* picture_removal;
  const char* modes_off;  // what every way out starts with
  const char* modes_again;
};

// clang-format off
const ModesCase kModesCases[] = {
  {"nothing on",           false, false, "",                    "",                                      ""},
  {"Alt keys",             false, true,  "",                    "\x1b[?1036;1039r",                     "\x1b[?1036;1039s\x1b[?1036;1039h"},
  {"mouse and Alt keys",   true,  true,  "",                    "\x1b[?1006l\x1b[?1002l\x1b[?1036;1039r", "\x1b[?1002h\x1b[?1006h\x1b[?1036;1039s\x1b[?1036;1039h"},
  {"a picture on view",    false, true,  "\x1b_Ga=d,d=A\x1b\\", "\x1b_Ga=d,d=A\x1b\\\x1b[?1036;1039r",   "\x1b[?1036;1039s\x1b[?1036;1039h"},
};
// clang-format on

TEST(ScreenRenderer, EveryWayOutSwitchesOffTheModesOfTheRun) {
  for (const ModesCase& test : kModesCases) {
    SCOPED_TRACE(test.name);
    for (bool taken_over : {false, true}) {
      SCOPED_TRACE(taken_over ? "full screen" : "line mode");
      ScreenRenderer renderer;
      VtScreen terminal(80, 25);
      if (taken_over) terminal.feed(renderer.take_over({80, 25}));
      if (test.mouse) terminal.feed(renderer.mouse_reporting(true));
      if (test.alt_keys) {
        terminal.feed(renderer.alt_keys_as_escape());
        EXPECT_EQ(renderer.alt_keys_as_escape(), "");  // once a run
      }
      renderer.set_picture_removal(test.picture_removal);
      EXPECT_EQ(renderer.modes_again(), test.modes_again);
      const std::string tail = taken_over ? "\x1b[0m\x1b[?25h\x1b[H\x1b[2J" : "\x1b[0m\x1b[?25h";
      EXPECT_EQ(renderer.restore_sequence(), test.modes_off + tail);
      TextScreen screen = full_screen();
      std::string finish = renderer.finish(screen);
      EXPECT_EQ(finish, test.modes_off + tail);
      if (std::string(test.picture_removal).empty()) {
        terminal.feed(finish);
        EXPECT_TRUE(terminal.modes_on().empty());
        EXPECT_TRUE(terminal.unknown().empty());
      }
      EXPECT_EQ(renderer.restore_sequence(), tail);  // off for good
    }
  }
}

// Inside GNU screen the Alt-key modes are for the xterm outside it, which
// screen reaches only through a DCS string.
TEST(ScreenRenderer, InsideGnuScreenTheKeyboardModesGoThroughToTheTerminal) {
  TerminalTraits traits;
  traits.inside_gnu_screen = true;
  ScreenRenderer renderer(traits);
  EXPECT_EQ(renderer.alt_keys_as_escape(), "\x1bP\x1b[?1036;1039s\x1b[?1036;1039h\x1b\\");
  EXPECT_EQ(renderer.modes_again(), "\x1bP\x1b[?1036;1039s\x1b[?1036;1039h\x1b\\");
  EXPECT_EQ(renderer.restore_sequence(), "\x1bP\x1b[?1036;1039r\x1b\\\x1b[0m\x1b[?25h");
  TextScreen screen;
  EXPECT_EQ(renderer.finish(screen), "\x1bP\x1b[?1036;1039r\x1b\\\x1b[0m\x1b[?25h");
}

// GNU screen's erase paints in the outer terminal's own background (no
// bce): the dialog's black boxes came out white. Spaces follow the erase.
TEST(ScreenRenderer, WithoutBackgroundEraseSpacesPaintTheErasedTerminal) {
  const TerminalSize size{100, 30};
  EXPECT_EQ(spaces_over({3, 2}), "\x1b[1H   \x1b[2H   \x1b[H");
  for (bool erase_paints : {true, false}) {
    SCOPED_TRACE(erase_paints ? "bce" : "no bce");
    TerminalTraits traits;
    traits.background_erase = erase_paints;
    ScreenRenderer renderer(traits);
    std::string take_over = renderer.take_over(size);
    const std::string erase = "\x1b[H\x1b[37;40m\x1b[2J";
    EXPECT_EQ(take_over.substr(take_over.size() - erase.size() -
                               (erase_paints ? 0 : spaces_over(size).size())),
              erase + (erase_paints ? "" : spaces_over(size)));
    TextScreen screen = full_screen();
    write_at(screen, 10, 5, "      ", 0x07);  // a black text box
    write_at(screen, 10, 6, "      ", 0x17);  // and a blue one
    std::string bytes = renderer.frame(screen);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), ' '), 6);  // the blue one only
    // Erased again after a resize: painted again without bce.
    std::string redraw = renderer.redraw(size);
    EXPECT_EQ(redraw.find(spaces_over(size)) != std::string::npos, !erase_paints);
  }
}

// Most terminals open at 80 x 24; the programs' screens rarely use row 25.
TEST(ScreenRenderer, EightyByTwentyFourShowsTheWholeScreenWhileItsLastRowIsBlank) {
  Drawn drawn({80, 24});
  TextScreen screen = full_screen();
  write_at(screen, 1, 24, "row 24", 0x0F);
  drawn.frame(screen);
  EXPECT_EQ(drawn.terminal.row_text(24), "row 24");
  EXPECT_EQ(drawn.terminal.scrolled(), 1);  // by the take-over only
  write_at(screen, 1, 25, "row 25", 0x0F);
  drawn.frame(screen);
  EXPECT_EQ(drawn.terminal.row_text(24), small_terminal_notice({80, 24}));
  EXPECT_EQ(drawn.terminal.row_text(23), "");
  write_at(screen, 1, 25, "      ", 0x0F);
  drawn.frame(screen);
  EXPECT_EQ(drawn.terminal.row_text(24), "row 24");
  // The text cursor in row 25 would be lost too.
  screen.cursor_row = 25;
  drawn.frame(screen);
  EXPECT_EQ(drawn.terminal.row_text(24), small_terminal_notice({80, 24}));
  EXPECT_EQ(drawn.terminal.scrolled(), 1);
  EXPECT_TRUE(drawn.terminal.unknown().empty());
}

struct LineEndCase {
  const char* written;
  const char* finish;  // after the text
};

// clang-format off
const LineEndCase kLineEndCases[] = {
  {"ok\r\n", ""},
  {"ok\n\r", ""},
  {"ok",     "\r\n"},
  {"ok\r",   "\r\n"},   // the prompt would overwrite "ok"
  {"ok\n",   "\r\n"},   // the cursor is still in the third column
  {"",       ""},       // nothing written: the prompt's line end stands
};
// clang-format on

TEST(ScreenRenderer, LineModeEndsOnAFreshLine) {
  for (const LineEndCase& test : kLineEndCases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(std::string(test.written)));
    ScreenRenderer renderer;
    TextScreen screen;
    for (const char* at = test.written; *at != '\0'; ++at)
      screen.teletype.push_back({uint8_t(*at), 7});
    std::string tail = std::string("\x1b[0m\x1b[?25h") + test.finish;
    EXPECT_EQ(renderer.frame(screen), test.written);
    EXPECT_EQ(renderer.restore_sequence(), tail);
    EXPECT_EQ(renderer.finish(screen), tail);
  }
}

}  // namespace
}  // namespace platform

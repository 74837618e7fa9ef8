#include "dos/console.h"

#include <gtest/gtest.h>

#include <string>

#include "clean_machine.h"
#include "dos/keyboard.h"
#include "dos_probes.h"
#include "pc/text_screen.h"
#include "session/headless_presenter.h"

namespace {

using platform::Cell;
using platform::text_screen;

class ConsoleTest : public testing::Test {
 protected:
  void SetUp() override { test_support::use_clean_machine(); }

  static std::string row_text(int row) {
    std::string text;
    for (int column = 1; column <= platform::kScreenColumns; ++column) {
      text += static_cast<char>(text_screen().at(column, row).ch);
    }
    return text.substr(0, text.find_last_not_of(' ') + 1);
  }

  static std::string teletype_text() {
    std::string text;
    for (const auto& written : text_screen().teletype) text += static_cast<char>(written.ch);
    return text;
  }
};

struct CursorCase {
  const char* name;
  int column;
  int row;
  std::string text;
  int end_column;
  int end_row;
};

class ConsoleCursor : public ConsoleTest, public testing::WithParamInterface<CursorCase> {};

TEST_P(ConsoleCursor, MovesAsConioDid) {
  const CursorCase& c = GetParam();
  gotoxy(c.column, c.row);
  cputs(c.text.c_str());
  EXPECT_EQ(wherex(), c.end_column);
  EXPECT_EQ(wherey(), c.end_row);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Putch, ConsoleCursor, testing::Values(
  CursorCase{"TextAdvances",              1,  1, "abc",  4,  1},
  CursorCase{"LineFeedKeepsColumn",       5,  3, "\n",   5,  4},
  CursorCase{"CarriageReturnToColumn1",   5,  3, "\r",   1,  3},
  CursorCase{"CrLfStartsNextRow",         5,  3, "\r\n", 1,  4},
  CursorCase{"Column80WrapsToNextRow",   80,  1, "x",    1,  2},
  CursorCase{"WrapOnLastRowStaysThere",  80, 25, "x",    1, 25},
  CursorCase{"LineFeedOnLastRowStays",    7, 25, "\n",   7, 25},
  CursorCase{"BackspaceMovesLeft",        5,  3, "\b",   4,  3},
  CursorCase{"BackspaceStopsAtColumn1",   1,  3, "\b",   1,  3},
  CursorCase{"BellDoesNotMove",           5,  3, "\a",   5,  3}
), [](const testing::TestParamInfo<CursorCase>& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(ConsoleTest, WritesCharactersInTheCurrentColours) {
  textcolor(14);
  textbackground(1);
  gotoxy(10, 5);
  putch('A');
  EXPECT_EQ(text_screen().at(10, 5), (Cell{'A', 0x1E}));
  textcolor(12);
  putch(157);
  EXPECT_EQ(text_screen().at(11, 5), (Cell{157, 0x1C}));
  EXPECT_EQ(text_screen().at(9, 5), (Cell{' ', 0x07}));
}

TEST_F(ConsoleTest, WritingIntoColumn80GoesOnInTheNextRow) {
  gotoxy(79, 3);
  cputs("abc");
  EXPECT_EQ(text_screen().at(79, 3).ch, 'a');
  EXPECT_EQ(text_screen().at(80, 3).ch, 'b');
  EXPECT_EQ(text_screen().at(1, 4).ch, 'c');
}

TEST_F(ConsoleTest, MovingBelowRow25ScrollsUpInTheCurrentColours) {
  gotoxy(1, 1);
  cputs("first");
  gotoxy(1, 2);
  cputs("second");
  gotoxy(1, 25);
  cputs("last");
  textbackground(4);
  cputs("\n");
  EXPECT_EQ(row_text(1), "second");
  EXPECT_EQ(row_text(24), "last");
  EXPECT_EQ(row_text(25), "");
  EXPECT_EQ(text_screen().at(1, 25).attr, 0x47);
  EXPECT_EQ(text_screen().at(1, 24).attr, 0x07);
}

TEST_F(ConsoleTest, CprintfFormatsAndCountsEvenLongOutput) {
  gotoxy(1, 1);
  EXPECT_EQ(cprintf("%d cells of %s", 22500, "water"), 20);
  EXPECT_EQ(row_text(1), "22500 cells of water");
  const std::string long_text(300, 'w');
  gotoxy(1, 2);
  EXPECT_EQ(cprintf("%s", long_text.c_str()), 300);
  EXPECT_EQ(row_text(2), std::string(80, 'w'));
  EXPECT_EQ(row_text(5), std::string(60, 'w'));
  EXPECT_EQ(wherex(), 61);
  EXPECT_EQ(wherey(), 5);
}

TEST_F(ConsoleTest, GotoxyOffTheScreenIsIgnored) {
  gotoxy(10, 5);
  for (auto [column, row] : {std::pair{0, 5}, {81, 5}, {10, 0}, {10, 26}, {-1, -1}}) {
    gotoxy(column, row);
    EXPECT_EQ(wherex(), 10);
    EXPECT_EQ(wherey(), 5);
  }
  gotoxy(80, 25);
  EXPECT_EQ(wherex(), 80);
  EXPECT_EQ(wherey(), 25);
}

TEST_F(ConsoleTest, TextBeforeClrscrIsLoggedWithItsColour) {
  EXPECT_FALSE(text_screen().full_screen);
  cputs("Hi");
  textcolor(12);
  cputs("!\r\n");
  const auto& teletype = text_screen().teletype;
  ASSERT_EQ(teletype_text(), "Hi!\r\n");
  EXPECT_EQ(teletype[0].attr, 0x07);
  EXPECT_EQ(teletype[2].attr, 0x0C);
}

TEST_F(ConsoleTest, AWrapIsLoggedAsALineEnd) {
  const std::string row(79, 'x');
  cputs(row.c_str());
  cputs("ab");
  EXPECT_EQ(teletype_text(), row + "a\r\nb");
}

TEST_F(ConsoleTest, PlacingTheCursorStartsTheFullScreen) {
  cputs("before");
  gotoxy(10, 5);
  EXPECT_TRUE(text_screen().full_screen);
  EXPECT_TRUE(text_screen().teletype.empty());
  EXPECT_EQ(text_screen().at(1, 1).ch, 'b');  // what was written stays on the screen
}

TEST_F(ConsoleTest, ClrscrStartsTheFullScreenAndStopsTheLog) {
  cputs("before");
  textbackground(1);
  clrscr();
  EXPECT_TRUE(text_screen().full_screen);
  EXPECT_TRUE(text_screen().teletype.empty());
  EXPECT_EQ(wherex(), 1);
  EXPECT_EQ(wherey(), 1);
  EXPECT_EQ(text_screen().at(1, 1), (Cell{' ', 0x17}));
  EXPECT_EQ(text_screen().at(80, 25), (Cell{' ', 0x17}));
  cputs("after");
  EXPECT_TRUE(text_screen().teletype.empty());
  EXPECT_EQ(row_text(1), "after");
}

TEST_F(ConsoleTest, ClreolClearsToTheEndOfTheRowOnly) {
  gotoxy(1, 2);
  cputs("keep this part");
  gotoxy(6, 2);
  textbackground(2);
  clreol();
  EXPECT_EQ(row_text(2), "keep");
  EXPECT_EQ(text_screen().at(80, 2).attr, 0x27);
  EXPECT_EQ(text_screen().at(5, 2).attr, 0x07);
  EXPECT_EQ(wherex(), 6);
}

TEST_F(ConsoleTest, KeysComeFromTheQueueInOrder) {
  EXPECT_FALSE(kbhit());
  platform::key_queue().push_byte('q');
  platform::key_queue().push_extended(72);
  EXPECT_TRUE(kbhit());
  EXPECT_EQ(getch(), 'q');
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), 72);
  EXPECT_FALSE(kbhit());
}

TEST_F(ConsoleTest, GetcheEchoesTheKeyAtTheCursor) {
  gotoxy(3, 4);
  platform::key_queue().push_byte('Y');
  EXPECT_EQ(getche(), 'Y');
  EXPECT_EQ(text_screen().at(3, 4).ch, 'Y');
  EXPECT_EQ(wherex(), 4);
}

TEST_F(ConsoleTest, GetchWithoutAKeyEndsTheTest) {
  EXPECT_THROW(getch(), platform::OutOfScriptedKeys);
}

TEST_F(ConsoleTest, GetchAsksTheScriptWhenTheQueueIsEmpty) {
  int asked = 0;
  platform::use_headless_display([&](const platform::TextScreen& screen, platform::KeyQueue& keys) {
    ++asked;
    if (screen.at(1, 1).ch == '?') keys.push_byte('y');
  });
  cputs("?");
  EXPECT_EQ(getch(), 'y');
  EXPECT_EQ(asked, 1);
}

}  // namespace

// Graphics in the terminal, on the probe program in pseudo-terminals: the
// half-block picture as a terminal emulator shows it, keys in graphics, the
// text screen back exactly afterwards, and a terminal that answers nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "png_reading.h"
#include "pty_child.h"
#include "terminal_session.h"

namespace platform_test {
namespace {

constexpr char kUpperHalfBlock[] = "\u2580";

e2e::TerminalSession run_probe(int columns, int rows,
                               std::vector<std::pair<std::string, std::string>> env = {}) {
  env.push_back({"QZ_GRAPHICS", "terminal"});
  return e2e::TerminalSession({TERMINAL_PROBE, {"wait"}, "", env, columns, rows});
}

// Everything a user sees of the text screen: glyphs and colours.
std::vector<std::string> text_screen_look(const e2e::TerminalSession& session) {
  std::vector<std::string> look;
  for (int row = 1; row <= session.rows(); ++row) {
    for (int column = 1; column <= session.columns(); ++column) {
      e2e::TerminalCell cell = session.cell(column, row);
      const e2e::Rgb& fg = cell.foreground.rgb;
      const e2e::Rgb& bg = cell.background.rgb;
      look.push_back(cell.text + " " + std::to_string(fg.red) + "," + std::to_string(fg.green) +
                     "," + std::to_string(fg.blue) + " " + std::to_string(bg.red) + "," +
                     std::to_string(bg.green) + "," + std::to_string(bg.blue));
    }
  }
  look.push_back(std::to_string(session.cursor_visible()));
  return look;
}

bool shows(const e2e::TerminalSession& session, int column, int row, int fg, int bg) {
  e2e::TerminalCell cell = session.cell(column, row);
  return cell.text == kUpperHalfBlock && cell.foreground.index == fg && cell.background.index == bg;
}

TEST(TerminalGraphics, HalfBlocksShowTheMapKeysDriveItAndTheTextScreenComesBack) {
  e2e::TerminalSession session = run_probe(200, 80);
  ASSERT_TRUE(session.wait_for_text("WAITING 1"));
  ASSERT_TRUE(session.wait_for_quiet());
  std::vector<std::string> before = text_screen_look(session);

  session.send("g");
  // Map cell (0, 0) yellow over cell (1, 0) blue, in 256 colours.
  ASSERT_TRUE(session.wait_until([&] { return shows(session, 1, 1, 227, 19); }))
      << session.screen_text();
  // The map's last cell, the last of the batch.
  ASSERT_TRUE(session.wait_until([&] { return session.cell(150, 75).background.index == 19; }));
  EXPECT_EQ(session.cell(2, 1).background.index, 19);
  EXPECT_EQ(session.cell(151, 1).background.index, 16);  // beyond it, the black page
  EXPECT_EQ(session.cell(1, 76).background.index, 16);
  EXPECT_FALSE(session.cursor_visible());

  session.send("pp");
  ASSERT_TRUE(session.wait_until([&] { return shows(session, 2, 1, 19, 124); }));
  EXPECT_TRUE(shows(session, 1, 1, 227, 124));

  session.send("t");
  ASSERT_TRUE(session.wait_until([&] { return session.row_text(1).rfind("PROBE", 0) == 0; }));
  ASSERT_TRUE(session.wait_for_quiet());
  EXPECT_EQ(text_screen_look(session), before);

  session.send("q");
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 0);
  EXPECT_TRUE(session.cursor_visible());
}

TEST(TerminalGraphics, TrueColourTerminalsGet24BitColours) {
  e2e::TerminalSession session = run_probe(200, 80, {{"COLORTERM", "truecolor"}});
  ASSERT_TRUE(session.wait_for_text("WAITING 1"));
  session.send("g");
  ASSERT_TRUE(session.wait_until([&] { return session.cell(1, 1).text == kUpperHalfBlock; }));
  EXPECT_EQ(session.cell(1, 1).foreground.rgb, (e2e::Rgb{255, 255, 85}));
  EXPECT_EQ(session.cell(1, 1).background.rgb, (e2e::Rgb{0, 0, 170}));
  EXPECT_FALSE(session.cell(1, 1).foreground.index.has_value());
  session.send("q");
  EXPECT_TRUE(session.wait_for_exit());
}

TEST(TerminalGraphics, AMessageWrittenInGraphicsAppearsBackInText) {
  e2e::TerminalSession session = run_probe(200, 80);
  ASSERT_TRUE(session.wait_for_text("WAITING 1"));
  session.send("g");
  ASSERT_TRUE(session.wait_until([&] { return shows(session, 1, 1, 227, 19); }));
  session.send("m");
  ASSERT_TRUE(session.wait_for_quiet());
  EXPECT_EQ(session.screen_text().find("MESSAGE"), std::string::npos);
  session.send("t");
  ASSERT_TRUE(session.wait_until([&] { return session.row_text(7).rfind("MESSAGE", 0) == 0; }));
  EXPECT_EQ(session.cell(1, 7).foreground.index, 9);  // light red, as the text screen writes it
  session.send("q");
  EXPECT_TRUE(session.wait_for_exit());
}

TEST(TerminalGraphics, ASmallTerminalShowsWhatFitsAndANotice) {
  e2e::TerminalSession session = run_probe(80, 25);
  ASSERT_TRUE(session.wait_for_text("WAITING 1"));
  session.send("g");
  ASSERT_TRUE(session.wait_for_text("Terminal is 80x25: enlarge it to 150x75."));
  // The notice comes first in the batch, the map's last cell that fits last.
  ASSERT_TRUE(session.wait_until([&] { return session.cell(80, 24).background.index == 19; }));
  EXPECT_TRUE(shows(session, 1, 1, 227, 19));
  session.send("q");
  EXPECT_TRUE(session.wait_for_exit());
}

// A terminal that answers no query: the picture comes after the time limit,
// keys work, and waiting for them costs no CPU.
TEST(TerminalGraphics, ATerminalThatAnswersNothingNeverHangsTheProgram) {
  PtyChild child({TERMINAL_PROBE, "wait"}, 200, 80, {"QZ_GRAPHICS=terminal"});
  ASSERT_TRUE(child.wait_for_row(3, "WAITING 1"));
  child.type("g");
  ASSERT_TRUE(
      child.wait_until([&] { return child.output().find(kUpperHalfBlock) != std::string::npos; }));
  ASSERT_TRUE(child.read_until_quiet(200));
  long before = child.cpu_ticks();
  child.read_for(300);
  EXPECT_LE(child.cpu_ticks() - before, 2);  // clock ticks of 10 ms: near zero
  size_t written = child.output().size();
  child.type("p");
  // The key arrived and was drawn.
  EXPECT_TRUE(child.wait_until([&] { return child.output().size() > written; }));
  child.type("t");
  ASSERT_TRUE(child.wait_for_row(1, "PROBE"));
  child.type("q");
  EXPECT_EQ(child.wait_exit(), 0);
  EXPECT_TRUE(same_mode(child.mode(), cooked_mode()));
}

TEST(TerminalGraphics, HeadlessShowsNothingWritesThePngAndKeepsTheKeys) {
  std::string png = testing::TempDir() + "headless_" + std::to_string(getpid()) + ".png";
  PtyChild child({TERMINAL_PROBE, "wait"}, 80, 25,
                 {"QZ_GRAPHICS=headless", "QZ_HEADLESS_PNG=" + png});
  ASSERT_TRUE(child.wait_for_row(3, "WAITING 1"));
  size_t written = child.output().size();
  child.type("gp");
  std::optional<platform::RgbImage> image;
  auto painted_by_the_key = [&] {
    image = test_support::read_png_file(png);
    return image.has_value() && image->at(1, 4) == platform::Rgb{170, 0, 0};
  };
  ASSERT_TRUE(child.wait_until(painted_by_the_key));
  EXPECT_EQ(image->width, 640);
  EXPECT_EQ(image->at(0, 0), (platform::Rgb{255, 255, 85}));  // map cell (0, 0)
  EXPECT_EQ(child.output().size(), written);
  std::remove(png.c_str());
  child.type("t");
  child.type("k");
  ASSERT_TRUE(child.wait_for_row(5, "KEY 107"));
  child.type("q");
  EXPECT_EQ(child.wait_exit(), 0);
}

}  // namespace
}  // namespace platform_test

#include "terminal_session.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

namespace e2e {
namespace {

SessionOptions shell(const std::string& script) {
  SessionOptions options;
  options.program = "/bin/sh";
  options.arguments = {"-c", script};
  return options;
}

TEST(TerminalSession, ShowsTextInTheColoursTheProgramChose) {
  TerminalSession session(shell(R"(printf '\033[31;44mred on blue\033[0m plain\n')"));
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.row_text(1), "red on blue plain");
  TerminalCell red = session.cell(1, 1);
  EXPECT_EQ(red.text, "r");
  EXPECT_EQ(red.foreground.index, 1);
  EXPECT_EQ(red.background.index, 4);
  TerminalCell plain = session.cell(13, 1);
  EXPECT_EQ(plain.text, "p");
  EXPECT_TRUE(plain.foreground.is_default);
  EXPECT_FALSE(plain.foreground.index);
  EXPECT_TRUE(plain.background.is_default);
  EXPECT_EQ(session.cell(40, 1).text, " ");
  EXPECT_EQ(session.exit_code(), 0);
}

TEST(TerminalSession, ReadsCharactersAndEveryKindOfColour) {
  TerminalSession session(shell(
      R"(printf '\033[3;5H\033[1;38;5;208;48;5;17m\342\225\224\033[38;2;10;20;30m\342\226\221')"));
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.row_text(3), "    ╔░");
  TerminalCell frame = session.cell(5, 3);
  EXPECT_EQ(frame.ch, U'╔');
  EXPECT_TRUE(frame.bold);
  EXPECT_EQ(frame.foreground.index, 208);
  EXPECT_EQ(frame.background.index, 17);
  TerminalCell shade = session.cell(6, 3);
  EXPECT_EQ(shade.text, "░");
  EXPECT_FALSE(shade.foreground.index);
  EXPECT_EQ(shade.foreground.rgb, (Rgb{10, 20, 30}));
}

TEST(TerminalSession, KeepsTheRawOutput) {
  TerminalSession session(shell("printf 'ab\\n'"));
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.output(), "ab\r\n");  // the terminal's own line end
  EXPECT_EQ(session.output_size(), 4u);
}

TEST(TerminalSession, TypesIntoTheProgram) {
  TerminalSession session(shell(R"(read line; echo "got $line")"));
  session.send("hello");
  session.send_key(Key::enter);
  EXPECT_TRUE(session.wait_for_text("got hello"));
}

TEST(TerminalSession, SendsKeysAsXtermDoes) {
  TerminalSession session(shell("stty raw -echo; echo ready; head -c 8 | od -An -tx1"));
  ASSERT_TRUE(session.wait_for_text("ready"));
  session.send_key(Key::f1);
  session.send_key(Key::page_down);
  session.send_key(Key::escape);
  EXPECT_TRUE(session.wait_for_text("1b 4f 50 1b 5b 36 7e 1b"));
}

TEST(TerminalSession, TellsHowTheProgramEnded) {
  TerminalSession exits(shell("exit 3"));
  ASSERT_TRUE(exits.wait_for_exit());
  EXPECT_EQ(exits.exit_code(), 3);
  EXPECT_FALSE(exits.exit_signal());

  TerminalSession killed(shell("kill -TERM $$"));
  ASSERT_TRUE(killed.wait_for_exit());
  EXPECT_EQ(killed.exit_signal(), SIGTERM);
  EXPECT_FALSE(killed.exit_code());
}

TEST(TerminalSession, GivesUpOnAProgramThatDoesNotAnswer) {
  TerminalSession session(shell("echo waiting; sleep 60"));
  EXPECT_TRUE(session.wait_for_text("waiting"));
  EXPECT_FALSE(session.wait_for_text("never", std::chrono::milliseconds(100)));
  EXPECT_FALSE(session.wait_for_exit(std::chrono::milliseconds(100)));
  EXPECT_TRUE(session.running());
}  // the session kills the sleeping shell

TEST(TerminalSession, StopsWaitingWhenTheProgramEnds) {
  TerminalSession session(shell("echo done"));
  EXPECT_FALSE(session.wait_for_text("never"));
  EXPECT_FALSE(session.running());
  EXPECT_EQ(session.row_text(1), "done");
}

TEST(TerminalSession, StartsInTheGivenDirectoryAndEnvironment) {
  SessionOptions options = shell(R"sh(echo "$QZ_WORD $TERM $(pwd)")sh");
  options.working_directory = "/tmp";
  options.environment = {{"QZ_WORD", "hello"}};
  TerminalSession session(options);
  EXPECT_TRUE(session.wait_for_text("hello xterm /tmp"));
}

TEST(TerminalSession, HasTheGivenSizeAndCanBeResized) {
  TerminalSession standard(shell("stty size"));
  EXPECT_TRUE(standard.wait_for_text("25 80"));

  SessionOptions options = shell(R"(trap 'stty size' WINCH; echo ready; sleep 5 & wait; wait)");
  options.columns = 100;
  options.rows = 30;
  TerminalSession resized(options);
  ASSERT_TRUE(resized.wait_for_text("ready"));
  resized.resize(90, 40);
  EXPECT_TRUE(resized.wait_for_text("40 90"));
  EXPECT_EQ(resized.rows(), 40);
}

TEST(TerminalSession, ShowsTheCursorAndTheAlternateScreen) {
  TerminalSession session(shell(R"(printf '\033[?1049h\033[5;10H\033[?25l'; sleep 5)"));
  ASSERT_TRUE(session.wait_until([&] { return !session.cursor_visible(); }));
  EXPECT_TRUE(session.alternate_screen());
  EXPECT_EQ(session.cursor_column(), 10);
  EXPECT_EQ(session.cursor_row(), 5);
}

TEST(TerminalSession, SeesModesTheProgramLeftBehind) {
  TerminalSession careless(shell("stty raw -echo"));
  ASSERT_TRUE(careless.wait_for_exit());
  EXPECT_FALSE(same_terminal_modes(careless.modes_now(), careless.modes_at_start()));
  EXPECT_FALSE(careless.modes_now().c_lflag & ECHO);

  TerminalSession careful(shell(R"(saved=$(stty -g); stty raw -echo; stty "$saved")"));
  ASSERT_TRUE(careful.wait_for_exit());
  EXPECT_TRUE(same_terminal_modes(careful.modes_now(), careful.modes_at_start()));
}

TEST(TerminalSession, AProgramThatCannotStartIsAnError) {
  try {
    SessionOptions options;
    options.program = "./no-such-program";
    TerminalSession session(options);
    FAIL() << "started a program that does not exist";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("cannot start ./no-such-program"), std::string::npos)
        << error.what();
  }
}

}  // namespace
}  // namespace e2e

// The terminal presenter on real child processes in pseudo-terminals: the
// terminal is given back on every way out, and the screen arrives as drawn.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>

#include "pty_child.h"

namespace platform_test {
namespace {

PtyChild run(const std::string& mode, int columns = 80, int rows = 25,
             const std::vector<std::string>& env = {}) {
  return PtyChild({TERMINAL_PROBE, mode}, columns, rows, env);
}

// The glyphs of a row from a column on, for a number of columns.
std::string text_at(const VtScreen& screen, int column, int row, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += screen.at(column + i, row).glyph;
  return text;
}

bool is_raw(const termios& mode) {
  return (mode.c_lflag & (ICANON | ECHO)) == 0 && (mode.c_lflag & ISIG) != 0 &&
         (mode.c_oflag & OPOST) == 0;
}

// The terminal as the shell gave it: same settings, no sequence left open,
// the cursor shown, the terminal's own colours, no typed bytes left over.
// A report of AddressSanitizer after a crash may use colours of its own:
// `only_ours` false leaves unknown sequences unchecked.
void expect_given_back(const PtyChild& child, bool only_ours = true) {
  EXPECT_TRUE(same_mode(child.mode(), cooked_mode()));
  EXPECT_FALSE(child.screen().in_sequence());
  EXPECT_TRUE(child.screen().cursor_visible());
  EXPECT_EQ(child.screen().fg(), -1);
  EXPECT_EQ(child.screen().bg(), -1);
  EXPECT_EQ(child.unread_input(), 0);
  EXPECT_TRUE(child.screen().modes_on().empty());
  if (only_ours) {
    EXPECT_TRUE(child.screen().unknown().empty()) << child.screen().unknown().front();
  }
}

// While a program runs, Alt+key arrives as Esc and the key (xterm's modes
// 1036 and 1039, saved first so they can be put back as found).
const std::vector<int> kAltModes = {1036, 1039};

void start_waiting(PtyChild& child) {
  ASSERT_TRUE(child.wait_for_row(3, "WAITING 1")) << child.output();
  EXPECT_TRUE(is_raw(child.mode()));
  EXPECT_EQ(child.screen().modes_on(), kAltModes);
}

TEST(TerminalPresenter, NormalEndLeavesTheLastScreenAndTheCursorBelowIt) {
  PtyChild child = run("wait");
  start_waiting(child);
  EXPECT_FALSE(child.screen().cursor_visible());  // the probe hides it
  child.type("q");
  EXPECT_EQ(child.wait_exit(), 0);
  expect_given_back(child);
  // The screen reached row 25, so the final line end scrolled it by one row.
  EXPECT_EQ(text_at(child.screen(), 1, 2, 10), "WAITING 1 ");
  EXPECT_EQ(child.screen().cursor_row(), 25);
  EXPECT_EQ(child.screen().cursor_column(), 1);
}

TEST(TerminalPresenter, ExitWithoutReturningFromMainGivesTheTerminalBack) {
  PtyChild child = run("wait");
  start_waiting(child);
  child.type("x");
  EXPECT_EQ(child.wait_exit(), 0);
  expect_given_back(child);
  EXPECT_EQ(text_at(child.screen(), 1, 2, 10), "WAITING 1 ");
}

TEST(TerminalPresenter, ColoursAndGlyphsArriveAsDrawn) {
  PtyChild child = run("wait");
  start_waiting(child);
  EXPECT_EQ(child.screen().row_text(1).substr(0, 5), "PROBE");
  EXPECT_EQ(child.screen().at(1, 1).fg, 15);
  EXPECT_EQ(child.screen().at(10, 1).fg, 12);
  EXPECT_EQ(child.screen().at(20, 1).fg, 6);
  EXPECT_EQ(child.screen().at(79, 2).glyph, "║");
  EXPECT_EQ(child.screen().at(79, 2).bg, 0);
  child.type("q");
  child.wait_exit();
}

TEST(TerminalPresenter, ExactPaletteKeepsBrownBrown) {
  PtyChild child = run("wait", 80, 25, {"QZ_PALETTE=exact"});
  start_waiting(child);
  EXPECT_NE(child.output().find("38;2;170;85;0"), std::string::npos);
  EXPECT_EQ(child.screen().at(20, 1).fg, 6);
  child.type("q");
  EXPECT_EQ(child.wait_exit(), 0);
  expect_given_back(child);
}

struct EndingCase {
  const char* name;
  const char* keys;  // typed, or
  int signal;        // sent
  int exit_code;
};

const EndingCase kEndingCases[] = {
    {"Ctrl-C", "\x03", 0, 128 + SIGINT},
    {"Ctrl-backslash", "\x1c", 0, 128 + SIGQUIT},
    {"SIGTERM", "", SIGTERM, 128 + SIGTERM},
    {"SIGHUP", "", SIGHUP, 128 + SIGHUP},
    {"SIGQUIT", "", SIGQUIT, 128 + SIGQUIT},
    {"SIGSEGV", "s", 0, 128 + SIGSEGV},
    {"an exception nobody catches", "e", 0, 128 + SIGABRT},
};

TEST(TerminalPresenter, EveryEndingSignalGivesTheTerminalBack) {
  for (const EndingCase& test : kEndingCases) {
    SCOPED_TRACE(test.name);
    PtyChild child = run("wait");
    start_waiting(child);
    child.type(test.keys);
    if (test.signal != 0) kill(child.pid(), test.signal);
    int code = child.wait_exit();
    // Under AddressSanitizer a crash ends with its report and status 1.
    bool sanitizer_report = test.exit_code == 128 + SIGSEGV && code == 1;
    if (sanitizer_report) code = 128 + SIGSEGV;
    EXPECT_EQ(code, test.exit_code);
    expect_given_back(child, !sanitizer_report);
  }
}

// The signals a process ignores and catches, from the kernel's own account.
struct SignalDispositions {
  uint64_t ignored = 0;
  uint64_t caught = 0;
};

SignalDispositions dispositions_of(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  SignalDispositions found;
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("SigIgn:", 0) == 0) found.ignored = std::stoull(line.substr(7), nullptr, 16);
    if (line.rfind("SigCgt:", 0) == 0) found.caught = std::stoull(line.substr(7), nullptr, 16);
  }
  return found;
}

uint64_t signal_bit(int signal_number) { return uint64_t(1) << (signal_number - 1); }

// Under nohup the hang-up is ignored before the program starts, and stays
// ignored while the program holds the terminal; the other ending signals are
// taken over to give the terminal back.
TEST(TerminalPresenter, AHangUpIgnoredAtTheStartStaysIgnored) {
  PtyChild child = run("wait", 80, 25, {"PROBE_IGNORE_HUP=1"});
  start_waiting(child);
  SignalDispositions found = dispositions_of(child.pid());
  EXPECT_NE(found.ignored & signal_bit(SIGHUP), 0u);
  EXPECT_EQ(found.caught & signal_bit(SIGHUP), 0u);
  EXPECT_NE(found.caught & signal_bit(SIGTERM), 0u);
  child.type("q");
  EXPECT_EQ(child.wait_exit(), 0);
}

TEST(TerminalPresenter, AnUncaughtExceptionIsReportedAfterTheTerminalIsBack) {
  PtyChild child = run("wait");
  start_waiting(child);
  child.type("e");
  child.wait_exit();
  size_t restored = child.output().rfind("\x1b[?25h");
  size_t report = child.output().find("nobody catches this");
  ASSERT_NE(report, std::string::npos);
  EXPECT_LT(restored, report);
}

TEST(TerminalPresenter, SignalsDoNotCutSequencesInHalf) {
  for (int delay_ms : {40, 90, 140, 190, 240}) {
    SCOPED_TRACE(delay_ms);
    PtyChild child = run("slow");
    child.read_for(delay_ms);
    kill(child.pid(), SIGINT);
    EXPECT_EQ(child.wait_exit(), 128 + SIGINT);
    expect_given_back(child);
  }
}

TEST(TerminalPresenter, CtrlZStopsWithTheTerminalBackAndResumesWithARedraw) {
  PtyChild child = run("wait");
  start_waiting(child);
  child.type("\x1a");
  ASSERT_TRUE(child.wait_for_state('T'));
  child.read_for(50);
  EXPECT_TRUE(same_mode(child.mode(), cooked_mode()));
  EXPECT_FALSE(child.screen().in_sequence());
  EXPECT_TRUE(child.screen().cursor_visible());
  EXPECT_EQ(child.screen().row_text(3).find("WAITING"), std::string::npos);  // erased
  EXPECT_TRUE(child.screen().modes_on().empty());

  size_t before = child.output().size();
  kill(child.pid(), SIGCONT);
  ASSERT_TRUE(child.wait_for_row(3, "WAITING 1"));
  EXPECT_NE(child.output().find("\x1b[2J", before), std::string::npos);
  EXPECT_EQ(child.screen().row_text(1).substr(0, 5), "PROBE");
  EXPECT_TRUE(is_raw(child.mode()));
  EXPECT_FALSE(child.screen().cursor_visible());
  EXPECT_EQ(child.screen().modes_on(), kAltModes);

  child.type("k");
  EXPECT_TRUE(child.wait_for_row(5, "KEY 107"));
  child.type("q");
  EXPECT_EQ(child.wait_exit(), 0);
  expect_given_back(child);
}

TEST(TerminalPresenter, ResizingRedrawsAndASmallTerminalShowsANotice) {
  PtyChild child = run("wait");
  start_waiting(child);
  int scrolled = child.screen().scrolled();
  child.resize(60, 20);
  ASSERT_TRUE(child.wait_for_row(20, "Terminal is 60x20: enlarge it to 80x25."));
  EXPECT_EQ(child.screen().row_text(1).substr(0, 5), "PROBE");
  EXPECT_EQ(text_at(child.screen(), 1, 3, 10), "WAITING 1 ");
  EXPECT_EQ(child.screen().scrolled(), scrolled);  // nothing wrapped or scrolled
  child.resize(100, 30);
  ASSERT_TRUE(child.wait_for_row(20, "║"));
  EXPECT_EQ(text_at(child.screen(), 1, 3, 10), "WAITING 1 ");
  EXPECT_EQ(child.screen().at(79, 25).glyph, "║");
  EXPECT_EQ(child.screen().row_text(26), "");
  child.type("q");
  EXPECT_EQ(child.wait_exit(), 0);
  expect_given_back(child);
}

TEST(TerminalPresenter, WaitingForAKeyUsesNoCpu) {
  PtyChild child = run("wait");
  start_waiting(child);
  child.read_for(50);
  long before = child.cpu_ticks();
  child.read_for(300);
  long after = child.cpu_ticks();
  EXPECT_LE(after - before, 2);  // clock ticks of 10 ms: near zero
  child.type("q");
  child.wait_exit();
}

TEST(TerminalPresenter, AKeyThatChangesNothingWritesNothing) {
  PtyChild child = run("wait");
  start_waiting(child);
  child.read_for(100);
  size_t before = child.output().size();
  child.type("n");
  child.read_for(200);
  EXPECT_EQ(child.output().size(), before);
  child.type("k");
  ASSERT_TRUE(child.wait_for_row(5, "KEY 107"));
  child.read_for(50);
  // "KEY 107" in a new colour at row 5 and the digit of "WAITING 2".
  EXPECT_LE(child.output().size() - before, 40u) << child.output().substr(before);
  child.type("q");
  child.wait_exit();
}

TEST(TerminalPresenter, ALoneEscWaitsForTheEscDelay) {
  PtyChild child = run("wait", 80, 25, {"ESCDELAY=1000"});
  start_waiting(child);
  child.type("\x1b");
  child.read_for(300);
  EXPECT_EQ(child.screen().row_text(5).find("KEY"), std::string::npos);
  EXPECT_TRUE(child.wait_for_row(5, "KEY 27"));
  child.type("q");
  EXPECT_EQ(child.wait_exit(), 0);
}

TEST(TerminalPresenter, ALoneEscIsTheEscKeyAfterTheDefaultDelay) {
  PtyChild child = run("wait");
  start_waiting(child);
  child.type("\x1b");
  EXPECT_TRUE(child.wait_for_row(5, "KEY 27"));
  child.type("q");
  child.wait_exit();
}

TEST(TerminalPresenter, KeysTypedButNotReadDoNotReachTheShell) {
  PtyChild child = run("wait");
  start_waiting(child);
  child.type("b");
  child.read_for(150);
  child.type("ls -l\r");
  EXPECT_EQ(child.wait_exit(), 0);
  expect_given_back(child);
  EXPECT_EQ(child.output().find("ls -l"), std::string::npos);  // not echoed either
}

TEST(TerminalPresenter, AGoneTerminalEndsTheRunWithStatusOne) {
  PtyChild child = run("wait", 80, 25, {"PROBE_IGNORE_HUP=1"});
  start_waiting(child);
  child.hang_up();
  EXPECT_EQ(child.wait_exit(), 1);
}

TEST(TerminalPresenter, LineModeWritesUnderTheShellPrompt) {
  PtyChild child = run("line");
  EXPECT_EQ(child.wait_exit(), 0);
  expect_given_back(child);
  EXPECT_EQ(child.screen().scrolled(), 0);
  EXPECT_EQ(child.output().find("\x1b[2J"), std::string::npos);
  EXPECT_EQ(child.screen().row_text(1), "Unknown switch: X");
  EXPECT_EQ(child.screen().at(1, 1).fg, 12);
  EXPECT_EQ(child.screen().at(1, 1).bg, -1);
  EXPECT_EQ(child.screen().row_text(2), "Examples: qzmapgen G A");
  EXPECT_EQ(child.screen().at(1, 2).fg, -1);
  EXPECT_EQ(child.screen().cursor_row(), 3);
  EXPECT_EQ(child.screen().cursor_column(), 1);
}

TEST(TerminalPresenter, AStatusScreenRunWritesLittle) {
  PtyChild child = run("status");
  EXPECT_EQ(child.wait_exit(), 0);
  expect_given_back(child);
  EXPECT_LE(child.output().size(), 4096u);
  for (int row : {13, 15, 17, 19}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(text_at(child.screen(), 36, row, 16), "Remaining:     0");
  }
  EXPECT_EQ(child.screen().cursor_row(), 22);  // below the frame's last row
  EXPECT_EQ(child.screen().cursor_column(), 1);
}

TEST(TerminalPresenter, ASlowRunShowsItsProgress) {
  PtyChild child = run("slow");
  std::set<std::string> seen;
  while (child.wait_exit(0) == -1) {
    child.read_for(10);
    seen.insert(child.screen().row_text(13));
  }
  EXPECT_GE(seen.size(), 5u);
  // The progress, then once the last screen in the terminal's own colours.
  size_t finish = child.output().rfind("\x1b[?1036;1039r");
  ASSERT_NE(finish, std::string::npos);
  EXPECT_LE(finish, 4096u);
  EXPECT_LE(child.output().size() - finish, 4096u);
  expect_given_back(child);
}

}  // namespace
}  // namespace platform_test

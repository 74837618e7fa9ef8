#include "tty/terminal_mode.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace platform {
namespace {

termios cooked() {
  termios mode = {};
  mode.c_iflag = ICRNL | IXON | IUTF8 | BRKINT;
  mode.c_oflag = OPOST | ONLCR;
  mode.c_cflag = CS7 | PARENB | CREAD;
  mode.c_lflag = ISIG | ICANON | ECHO | ECHOE | IEXTEN;
  mode.c_cc[VMIN] = 0;
  mode.c_cc[VTIME] = 5;
  mode.c_cc[VINTR] = 3;
  return mode;
}

struct FlagRow {
  const char* name;
  tcflag_t termios::*field;
  tcflag_t flag;
  bool on;
};

// clang-format off
const FlagRow kFlagRows[] = {
  {"ICANON: keys come one by one",           &termios::c_lflag, ICANON, false},
  {"ECHO: typed keys are not shown",          &termios::c_lflag, ECHO,   false},
  {"IEXTEN: Ctrl-V is a key",                 &termios::c_lflag, IEXTEN, false},
  {"ISIG: Ctrl-C, Ctrl-Z, Ctrl-\\ signal",     &termios::c_lflag, ISIG,   true},
  {"NOFLSH: a signal keeps written output",   &termios::c_lflag, NOFLSH, true},
  {"OPOST: \\n is a pure line feed",          &termios::c_oflag, OPOST,  false},
  {"ICRNL: Enter arrives as 13",              &termios::c_iflag, ICRNL,  false},
  {"IXON: Ctrl-S and Ctrl-Q are keys",        &termios::c_iflag, IXON,   false},
  {"BRKINT",                                  &termios::c_iflag, BRKINT, false},
  {"IUTF8 is kept",                           &termios::c_iflag, IUTF8,  true},
  {"PARENB: eight data bits",                 &termios::c_cflag, PARENB, false},
  {"CS8",                                     &termios::c_cflag, CS8,    true},
  {"CREAD is kept",                           &termios::c_cflag, CREAD,  true},
};
// clang-format on

TEST(TerminalMode, RawModeFlags) {
  termios raw = raw_mode_of(cooked());
  for (const FlagRow& row : kFlagRows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ((raw.*row.field & row.flag) == row.flag, row.on);
  }
}

TEST(TerminalMode, RawModeReadsEveryByteAtOnce) {
  termios raw = raw_mode_of(cooked());
  EXPECT_EQ(raw.c_cc[VMIN], 1);
  EXPECT_EQ(raw.c_cc[VTIME], 0);
  EXPECT_EQ(raw.c_cc[VINTR], 3);  // the signal keys stay as they were
}

TEST(TerminalMode, NothingIsSavedFromWhatIsNoTerminal) {
  int pipe_fds[2];
  ASSERT_EQ(pipe(pipe_fds), 0);
  EXPECT_FALSE(save_terminal_mode(pipe_fds[0]));
  EXPECT_FALSE(terminal_mode_saved());
  close(pipe_fds[0]);
  close(pipe_fds[1]);
}

}  // namespace
}  // namespace platform

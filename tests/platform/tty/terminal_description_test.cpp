// What the terminfo database says of the terminals the programs meet.
#include "tty/terminal_description.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct DescriptionCase {
  const char* term;
  int colours;
  bool background_erase;
};

// clang-format off
const DescriptionCase kCases[] = {
  {"xterm",                      8,   true},
  {"xterm-256color",             256, true},
  {"screen",                     8,   false},  // GNU screen: no bce
  {"screen-256color",            256, false},
  {"no-such-terminal",           8,   true},   // from another machine: as most are
  {"no-such-terminal-256color",  256, true},   // its name says 256
  {"",                           8,   true},
  {nullptr,                      8,   true},
};
// clang-format on

TEST(TerminalDescription, ColoursAndBackgroundEraseAsTerminfoHasThem) {
  for (const DescriptionCase& test : kCases) {
    SCOPED_TRACE(test.term != nullptr ? test.term : "unset");
    TerminalDescription description = terminal_description(test.term);
    EXPECT_EQ(description.colours, test.colours);
    EXPECT_EQ(description.background_erase, test.background_erase);
  }
}

}  // namespace
}  // namespace platform

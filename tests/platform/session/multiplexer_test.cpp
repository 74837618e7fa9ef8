#include "session/multiplexer.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

struct MultiplexerRow {
  const char* tmux;  // TMUX
  const char* sty;   // STY
  const char* term;  // TERM
  Multiplexer found;
};

// clang-format off
const MultiplexerRow kRows[] = {
  {nullptr,             nullptr,        "xterm-256color",        Multiplexer::none},
  {nullptr,             nullptr,        nullptr,                 Multiplexer::none},
  {"/tmp/tmux-0/x,1,0", nullptr,        "screen",                Multiplexer::tmux},
  {"/tmp/tmux-0/x,1,0", nullptr,        "tmux-256color",         Multiplexer::tmux},
  {nullptr,             "1234.pts-0.h", "screen.xterm-256color", Multiplexer::screen},
  {"",                  "",             "xterm",                 Multiplexer::none},
  // Over ssh only TERM comes along.
  {nullptr,             nullptr,        "tmux-256color",         Multiplexer::tmux},
  {nullptr,             nullptr,        "screen-256color",       Multiplexer::screen},
  {nullptr,             nullptr,        "xterm-screen",          Multiplexer::none},
};
// clang-format on

TEST(Multiplexer, FoundFromItsVariablesAndTerm) {
  for (const MultiplexerRow& row : kRows) {
    SCOPED_TRACE(testing::Message()
                 << (row.tmux ? row.tmux : "-") << " " << (row.sty ? row.sty : "-") << " "
                 << (row.term ? row.term : "-"));
    EXPECT_EQ(multiplexer_from(row.tmux, row.sty, row.term), row.found);
  }
}

}  // namespace
}  // namespace platform

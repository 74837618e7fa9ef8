#include "session/window_notice.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(WindowNotice, NamesTheDisplayThatCouldNotBeReached) {
  EXPECT_EQ(window_unreachable_notice(nullptr, nullptr), "");
  EXPECT_EQ(window_unreachable_notice("", ""), "");
  EXPECT_EQ(window_unreachable_notice("localhost:10.0", nullptr),
            "No window could be opened on display localhost:10.0: graphics are shown in the "
            "terminal.");
  EXPECT_EQ(window_unreachable_notice(nullptr, "wayland-1"),
            "No window could be opened on display wayland-1: graphics are shown in the terminal.");
}

// Saved and restored around it: the picture goes on drawing where it was.
TEST(WindowNotice, StandsInTheLastRowAndLeavesTheCursorAndColoursAsTheyWere) {
  std::string notice = window_unreachable_notice(":99", nullptr);
  std::string bytes = notice_in_last_row(notice, {40, 10});
  EXPECT_EQ(bytes,
            "\x1b"
            "7\x1b[10;1H\x1b[30;47m" +
                notice.substr(0, 40) +
                "\x1b"
                "8");
}

}  // namespace
}  // namespace platform

// QZ_GRAPHICS, and what a run without a terminal can show.
#include "session/graphics_choice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>

#include "display/graphics_presenter.h"
#include "session/plain_presenter.h"

namespace terminal_graphics_test {
namespace {

using platform::GraphicsChoice;

struct ChoiceCase {
  const char* setting;  // nullptr: unset
  GraphicsChoice choice;
};

const ChoiceCase kChoiceCases[] = {
    {nullptr, GraphicsChoice::automatic},   {"", GraphicsChoice::automatic},
    {"window", GraphicsChoice::window},     {"terminal", GraphicsChoice::terminal},
    {"headless", GraphicsChoice::headless}, {"Window", GraphicsChoice::automatic},
    {"sixel", GraphicsChoice::automatic},
};

TEST(GraphicsChoice, ComesFromQzGraphics) {
  for (const ChoiceCase& test : kChoiceCases) {
    SCOPED_TRACE(test.setting != nullptr ? test.setting : "unset");
    if (test.setting == nullptr) {
      unsetenv("QZ_GRAPHICS");
    } else {
      setenv("QZ_GRAPHICS", test.setting, 1);
    }
    EXPECT_EQ(platform::graphics_choice(), test.choice);
  }
  unsetenv("QZ_GRAPHICS");
}

// Without a terminal, graphics can be shown in a window or headless, never
// in the terminal that is not there.
TEST(PlainPresenter, ShowsGraphicsOnlyWhereTheyCanBeSeenOrWhenHeadless) {
  platform::PlainPresenter plain(stdout);
  setenv("QZ_GRAPHICS", "terminal", 1);
  EXPECT_FALSE(plain.can_show_graphics());
  setenv("QZ_GRAPHICS", "headless", 1);
  EXPECT_TRUE(plain.can_show_graphics());
  unsetenv("QZ_GRAPHICS");
}

}  // namespace
}  // namespace terminal_graphics_test

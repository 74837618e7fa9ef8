// The window's mouse events at the page's pixels: through a high-density
// screen's scale, the letterbox and the picture's own scale.
#include "window/window_mouse.h"

#include <gtest/gtest.h>

#include <optional>

namespace platform {
namespace {

SDL_Event button(Uint32 type, Uint8 which, int x, int y) {
  SDL_Event event{};
  event.type = type;
  event.button.button = which;
  event.button.x = x;
  event.button.y = y;
  return event;
}

SDL_Event motion(Uint32 state, int x, int y) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.state = state;
  event.motion.x = x;
  event.motion.y = y;
  return event;
}

// The VGA page at twice its size in a window of 1280 x 960 points.
constexpr WindowPointerGeometry kTwice{{1280, 960}, {1280, 960}, {0, 0, 1280, 960}, {640, 480}};
// The EGA page (640 x 350 shown at 4:3) in a wider window, letterboxed,
// on a screen of two pixels a point.
constexpr WindowPointerGeometry kHighDensity{
    {800, 480}, {1600, 960}, {160, 0, 1280, 960}, {640, 350}};

struct MouseCase {
  const char* name;
  WindowPointerGeometry geometry;
  SDL_Event event;
  std::optional<MouseEvent> expected;
};

class WindowMouse : public testing::TestWithParam<MouseCase> {};

TEST_P(WindowMouse, FallsOnThePagePixelUnderThePointer) {
  EXPECT_EQ(window_mouse_event(GetParam().event, GetParam().geometry), GetParam().expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Events, WindowMouse, testing::Values(
  MouseCase{"LeftPress", kTwice, button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 7, 9),
            MouseEvent{MouseAction::press, kLeftButton, 3, 4}},
  MouseCase{"RightRelease", kTwice, button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1279, 959),
            MouseEvent{MouseAction::release, kRightButton, 639, 479}},
  MouseCase{"MoveWithLeftHeld", kTwice, motion(SDL_BUTTON_LMASK, 100, 200),
            MouseEvent{MouseAction::move, kLeftButton, 50, 100}},
  MouseCase{"MoveWithNothingHeld", kTwice, motion(0, 100, 200), std::nullopt},
  MouseCase{"ExtraButton", kTwice, button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 7, 9), std::nullopt},
  MouseCase{"HighDensityPixel", kHighDensity, button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 81, 240),
            MouseEvent{MouseAction::press, kLeftButton, 1, 175}},
  MouseCase{"OnTheLetterbox", kHighDensity, button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 10),
            MouseEvent{MouseAction::press, kLeftButton, -40, 7}},
  MouseCase{"AKey", kTwice, SDL_Event{SDL_KEYDOWN}, std::nullopt}
), [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace platform

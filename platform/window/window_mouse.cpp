#include "window/window_mouse.h"

namespace platform {

namespace {

struct PagePixel {
  int x;
  int y;
};

int floor_div(long value, long divisor) {
  long quotient = value / divisor;
  if (value % divisor != 0 && (value < 0) != (divisor < 0)) --quotient;
  return static_cast<int>(quotient);
}

uint8_t button_of(uint8_t sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return kLeftButton;
    case SDL_BUTTON_RIGHT:
      return kRightButton;
    case SDL_BUTTON_MIDDLE:
      return kMiddleButton;
    default:
      return kNoButton;
  }
}

// The button a move is made with: the left one where several are held.
uint8_t held_button(uint32_t state) {
  if (state & SDL_BUTTON_LMASK) return kLeftButton;
  if (state & SDL_BUTTON_RMASK) return kRightButton;
  if (state & SDL_BUTTON_MMASK) return kMiddleButton;
  return kNoButton;
}

// The page pixel under a point of the window; off the page beside it.
PagePixel page_pixel(int x, int y, const WindowPointerGeometry& geometry) {
  const long output_x = geometry.window.width > 0
                            ? static_cast<long>(x) * geometry.output.width / geometry.window.width
                            : x;
  const long output_y = geometry.window.height > 0
                            ? static_cast<long>(y) * geometry.output.height / geometry.window.height
                            : y;
  const PictureRect& picture = geometry.picture;
  if (picture.width <= 0 || picture.height <= 0) return {-1, -1};
  return {floor_div((output_x - picture.x) * geometry.frame.width, picture.width),
          floor_div((output_y - picture.y) * geometry.frame.height, picture.height)};
}

}  // namespace

std::optional<MouseEvent> window_mouse_event(const SDL_Event& event,
                                             const WindowPointerGeometry& geometry) {
  MouseEvent mouse;
  int x = 0;
  int y = 0;
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      mouse.action = event.type == SDL_MOUSEBUTTONDOWN ? MouseAction::press : MouseAction::release;
      mouse.button = button_of(event.button.button);
      x = event.button.x;
      y = event.button.y;
      break;
    case SDL_MOUSEMOTION:
      mouse.action = MouseAction::move;
      mouse.button = held_button(event.motion.state);
      x = event.motion.x;
      y = event.motion.y;
      break;
    default:
      return std::nullopt;
  }
  if (mouse.button == kNoButton) return std::nullopt;
  const PagePixel pixel = page_pixel(x, y, geometry);
  mouse.x = pixel.x;
  mouse.y = pixel.y;
  return mouse;
}

}  // namespace platform

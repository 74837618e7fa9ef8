// Turns the mouse events of an SDL window into the DOS mouse events of the
// page it shows: SDL tells the pointer in the window's points, the picture is
// laid out in the renderer's pixels (more of them on a high-density screen),
// letterboxed and scaled.
#pragma once

#include <SDL_events.h>

#include <optional>

#include "pc/key_queue.h"
#include "window/window_geometry.h"

namespace platform {

struct WindowPointerGeometry {
  PictureSize window;   // in points, as mouse events count
  PictureSize output;   // in the renderer's pixels
  PictureRect picture;  // where the page is drawn, in the renderer's pixels
  PictureSize frame;    // the page
};

// The page's mouse event for a press, a release or a move with a button
// held; nothing for other events (the wheel has no page to scroll here).
std::optional<MouseEvent> window_mouse_event(const SDL_Event& event,
                                             const WindowPointerGeometry& geometry);

}  // namespace platform

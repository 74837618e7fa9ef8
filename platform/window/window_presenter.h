// The desktop window that shows the graphics pages, opened through SDL.
#pragma once

#include <memory>

#include "display/graphics_presenter.h"

namespace platform {

// A window on the desktop, or nothing when no display can be reached.
std::unique_ptr<GraphicsPresenter> open_window_presenter(const GraphicsAdapter& adapter);

}  // namespace platform

// The BIOS's video mode switch and the changes of the graphics pages, told to
// whoever shows them.
#pragma once

#include "pc/graphics_adapter.h"

namespace platform {

// Switches the adapter to a mode (pages cleared to 0, page 0 drawn on and
// shown) or back to text, and tells the presenter.
void set_video_mode(VideoMode mode);

// Records a change of the pixels, the pages or the background and tells the
// presenter, which shows it at its own pace.
void graphics_changed();

// True when graphics can be shown somewhere: a window on a reachable
// display, the terminal, or a test's headless display. Programs ask before
// they change anything, so a run that cannot show its picture ends cleanly.
bool graphics_available();

}  // namespace platform

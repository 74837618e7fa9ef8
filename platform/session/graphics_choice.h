// Where the graphics pages are to be shown, as the sysop asked.
#pragma once

namespace platform {

// How graphics must be shown, from the QZ_GRAPHICS setting: "window",
// "terminal", "headless", or automatic when unset.
enum class GraphicsChoice { automatic, window, terminal, headless };
GraphicsChoice graphics_choice();

}  // namespace platform

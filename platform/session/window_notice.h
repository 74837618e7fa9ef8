// The notice, once a run, that a display is named (DISPLAY, WAYLAND_DISPLAY)
// but no window could be opened on it, so the graphics are drawn in the
// terminal: without it a sysop over ssh with a stale display would not know
// why no window came.
#pragma once

#include <string>

#include "tty/terminal_size.h"

namespace platform {

// The notice's text; empty when no display is named.
std::string window_unreachable_notice(const char* display, const char* wayland_display);

// The bytes that show a notice in the terminal's last row, in the colours of
// the small-terminal notice, leaving the cursor and the colours as they were.
std::string notice_in_last_row(const std::string& notice, TerminalSize size);

}  // namespace platform

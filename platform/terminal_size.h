// The size of the terminal window.
#pragma once

#include "screen_renderer.h"

namespace platform {

// The window size the terminal on fd reports; 80 x 25 when it reports none.
TerminalSize terminal_size_of(int fd);

}  // namespace platform

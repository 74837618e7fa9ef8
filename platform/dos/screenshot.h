// Screenshots for the sysop: what is on screen, text or graphics, at its
// native resolution, saved as the next free QZSHOT00.PNG .. QZSHOT99.PNG in
// the current directory. F12 takes one; the window's Print Screen key too.
#pragma once

#include <optional>
#include <string>

namespace platform {

// The name of the file written, or nothing when no name is free or the file
// cannot be written. An existing file is never overwritten, and a failure
// is silent: a screenshot must not disturb the program.
std::optional<std::string> save_screenshot();

}  // namespace platform

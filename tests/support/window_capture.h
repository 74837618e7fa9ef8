// The picture an X window shows, read straight from the server. Capturing
// tools such as ImageMagick's import grab the whole server while they wait
// for the window, which deadlocks against a program that is still setting
// up its GL context on it.
#pragma once

#include <optional>
#include <string>

#include "pc/rgb_image.h"

namespace test_support {

// The window's contents; nothing while it is not on view or the display
// cannot be reached.
std::optional<platform::RgbImage> capture_window(const std::string& display_name,
                                                 unsigned long window_id);

}  // namespace test_support

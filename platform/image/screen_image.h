// What is on the screen as a true-colour picture at the screen's native
// resolution: the page on view in a graphics mode, or the text screen as the
// VGA shows it, 720 x 400 pixels of 9 x 16 character cells.
#pragma once

#include "pc/graphics_adapter.h"
#include "pc/rgb_image.h"
#include "pc/text_screen.h"

namespace platform {

constexpr int kTextCellWidth = 9;
constexpr int kTextCellHeight = 16;

RgbImage visual_page_image(const GraphicsAdapter& adapter);
RgbImage text_screen_image(const TextScreen& screen);

}  // namespace platform

// Small graphics pages for the picture tests, made without the BGI.
#pragma once

#include <cstdint>
#include <string>

#include "pc/graphics_adapter.h"
#include "pictures/terminal_picture.h"

namespace terminal_graphics_test {

// A page of the mode, all colour 0.
platform::GraphicsAdapter blank_page(platform::VideoMode mode);
// Sets the pixels of a rectangle, both corners included, and records where
// the page was drawn on, as drawing on the adapter does.
void fill(platform::GraphicsAdapter& page, int left, int top, int right, int bottom,
          uint8_t colour);
// Writes text in the PC font of the mode (8 x 8 in VGA, 8 x 14 in EGA),
// glyph pixels only, as the BGI and the EGA text do.
void write_text(platform::GraphicsAdapter& page, int x, int y, uint8_t colour, const char* text);
// The picture's next frame, given what was drawn since the last one, as the
// terminal presenter asks for it.
std::string next_frame(platform::TerminalPicture& picture, platform::GraphicsAdapter& page,
                       platform::TerminalSize size);
// How often part occurs in text.
size_t count_of(const std::string& text, const std::string& part);
// The 150 x 150 map of the VGA view: 3 x 3 cells, all water (blue).
platform::GraphicsAdapter vga_map_page();

}  // namespace terminal_graphics_test

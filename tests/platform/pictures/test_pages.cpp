#include "test_pages.h"

#include <cstddef>
#include <cstring>

#include "pc/pc_fonts.h"

namespace terminal_graphics_test {

platform::GraphicsAdapter blank_page(platform::VideoMode mode) {
  platform::GraphicsAdapter page;
  page.set_mode(mode);
  return page;
}

void fill(platform::GraphicsAdapter& page, int left, int top, int right, int bottom,
          uint8_t colour) {
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) page.pages[0][size_t(y) * page.width + x] = colour;
  }
  page.mark_drawn({left, top, right - left + 1, bottom - top + 1});
  ++page.generation;
}

void write_text(platform::GraphicsAdapter& page, int x, int y, uint8_t colour, const char* text) {
  bool ega = page.mode == platform::VideoMode::ega_640x350;
  int height = ega ? 14 : 8;
  for (int i = 0; text[i] != '\0'; ++i) {
    auto code = static_cast<uint8_t>(text[i]);
    for (int row = 0; row < height; ++row) {
      uint8_t bits = ega ? platform::kFont8x14[code][row] : platform::kFont8x8[code][row];
      for (int column = 0; column < 8; ++column) {
        if ((bits & (0x80 >> column)) != 0)
          page.pages[0][size_t(y + row) * page.width + x + 8 * i + column] = colour;
      }
    }
  }
  page.mark_drawn({x, y, 8 * static_cast<int>(std::strlen(text)), height});
  ++page.generation;
}

std::string next_frame(platform::TerminalPicture& picture, platform::GraphicsAdapter& page,
                       platform::TerminalSize size) {
  return picture.frame(page, page.take_visual_damage(), size);
}

size_t count_of(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

platform::GraphicsAdapter vga_map_page() {
  platform::GraphicsAdapter page = blank_page(platform::VideoMode::vga_640x480);
  fill(page, 0, 0, 449, 449, 1);
  return page;
}

}  // namespace terminal_graphics_test

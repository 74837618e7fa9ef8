#include "vga_pixels.h"

#include "pc/graphics_adapter.h"
#include "pc/pc_fonts.h"

namespace mapgen_test {

int pixel(int x, int y) {
  const platform::GraphicsAdapter& adapter = platform::graphics_adapter();
  return adapter.pages[0][y * adapter.width + x];
}

std::string cell_pixels(int row, int column) {
  std::string colours;
  for (int y = row * 3; y < row * 3 + 3; ++y) {
    for (int x = column * 3; x < column * 3 + 3; ++x) colours += static_cast<char>(pixel(x, y));
  }
  return colours;
}

std::string solid_cell(int colour) { return std::string(9, static_cast<char>(colour)); }

std::string boxed_cell(int box, int centre) {
  std::string colours = solid_cell(box);
  colours[4] = static_cast<char>(centre);
  return colours;
}

std::string text_mismatch(int x, int y, const std::string& text, int colour) {
  int lit = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* rows = platform::kFont8x8[static_cast<unsigned char>(text[i])];
    for (int row = 0; row < 8; ++row) {
      for (int bit = 0; bit < 8; ++bit) {
        const int left = x + 8 * static_cast<int>(i);
        const int expected = (rows[row] & (0x80 >> bit)) ? colour : 0;
        const int actual = pixel(left + bit, y + row);
        if (expected != 0) ++lit;
        if (actual != expected) {
          return "\"" + text + "\" at (" + std::to_string(left + bit) + ", " +
                 std::to_string(y + row) + "): colour " + std::to_string(actual) + ", expected " +
                 std::to_string(expected);
        }
      }
    }
  }
  // A font without glyphs would match blank pixels everywhere.
  if (lit == 0 && text.find_first_not_of(' ') != std::string::npos) return "no glyph pixels";
  return "";
}

}  // namespace mapgen_test

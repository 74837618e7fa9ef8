#include "screen_contents.h"

#include "pc/text_screen.h"

namespace test_support {

std::string screen_text(int column, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    text += static_cast<char>(platform::text_screen().at(column + i, row).ch);
  }
  return text;
}

std::string screen_row(int row) {
  std::string text = screen_text(1, row, platform::kScreenColumns);
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string whole_screen() {
  std::string text;
  for (int row = 1; row <= platform::kScreenRows; ++row) text += screen_row(row) + "\n";
  return text;
}

int colour_at(int column, int row) { return platform::text_screen().at(column, row).attr & 0x0F; }

}  // namespace test_support

// The 80 x 25 text screen of character + attribute cells: what DOS direct
// video wrote into. The console draws into it; presenters show it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace platform {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

// Low nibble foreground, high nibble background, as in the PC's video memory.
constexpr uint8_t kDefaultAttribute = 0x07;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = kDefaultAttribute;
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape : uint8_t { hidden, normal, solid };

// One character written while the program still writes "in line" under the
// shell prompt (before it first clears the screen or places the cursor). Line
// feed and carriage return are kept as 10 and 13 so a presenter can replay
// the flow of text.
struct TeletypeChar {
  uint8_t ch;
  uint8_t attr;
};

struct TextScreen {
  std::array<Cell, kScreenColumns * kScreenRows> cells{};
  int cursor_column = 1;  // 1..80
  int cursor_row = 1;     // 1..25
  CursorShape cursor_shape = CursorShape::normal;
  uint8_t attribute = kDefaultAttribute;  // the colours the console writes in
  // False until the program clears the screen or places the cursor: until
  // then it writes below whatever the terminal showed, like a DOS program
  // printing at the prompt.
  bool full_screen = false;
  std::vector<TeletypeChar> teletype;  // written while !full_screen, not yet shown
  // False while whoever shows the screen needs no word of each change (it
  // looks at the screen only when the program waits or ends): then the
  // writers say nothing.
  bool followed = true;

  Cell& at(int column, int row) { return cells[(row - 1) * kScreenColumns + (column - 1)]; }
  const Cell& at(int column, int row) const {
    return cells[(row - 1) * kScreenColumns + (column - 1)];
  }
};

namespace detail {
// Constant-initialised, so no use pays for a guard of first use.
inline constinit TextScreen the_screen;
}  // namespace detail

// The one screen of the process; in line, as every write to it asks for it.
inline TextScreen& text_screen() { return detail::the_screen; }

}  // namespace platform

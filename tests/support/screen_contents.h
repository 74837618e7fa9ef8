// The headless text screen read back as text and colours.
#pragma once

#include <string>

namespace test_support {

// Screen characters from (column, row), length cells, as bytes.
std::string screen_text(int column, int row, int length);
// A whole row with trailing blanks removed.
std::string screen_row(int row);
// Every row, trailing blanks removed, each ended by "\n".
std::string whole_screen();
// The foreground colour of the cell at (column, row).
int colour_at(int column, int row);

}  // namespace test_support

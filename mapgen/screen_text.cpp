#include "screen_text.h"

#include "console.h"

namespace mapgen {

void write_at(int column, int row, int colour, const char* text) {
  gotoxy(column, row);
  textcolor(colour);
  cputs(text);
}

}  // namespace mapgen

#include "mapgen/screen_text.h"

#include "dos/console.h"

namespace mapgen {

void write_at(int column, int row, int colour, const char* text) {
  gotoxy(column, row);
  textcolor(colour);
  cputs(text);
}

void write_all(std::span<const PlacedText> texts) {
  for (const PlacedText& item : texts) write_at(item.column, item.row, item.colour, item.text);
}

}  // namespace mapgen

// The EGA screen as the sysop editor drives it: 640 x 350, 16 colours, two
// display pages. Pixels are (x, y) from 0; text uses the 80 x 25 grid of
// 8 x 14 character cells, rows and columns from 1.
#pragma once

#include <string_view>

namespace ega {

// Switches to the 640 x 350 mode, both pages clear, page 0 drawn and shown.
void screen_mode();
// Chooses the page drawn on and the page shown.
void set_pages(int active_page, int visual_page);
// Sets the text colour and the background colour of the whole display.
void set_colours(int foreground, int background);
// Clears the drawing page to the background.
void clear_page();
void pset(int x, int y, int colour);
// A solid one-pixel line.
void line(int x1, int y1, int x2, int y2, int colour);
// Prints text in the text colour at a character position of the drawing page.
void print_at(int row, int column, std::string_view text);
// Back to the 80 x 25 text screen.
void text_mode();

}  // namespace ega

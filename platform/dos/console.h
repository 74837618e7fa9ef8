// Text console in the manner of Turbo C's conio: the programs draw every item
// by explicit position and colour. Positions are (column, row) from 1.
#pragma once

// Cursor shapes for _setcursortype.
constexpr int kNoCursor = 0;
constexpr int kSolidCursor = 1;
constexpr int kNormalCursor = 2;

// Output always goes straight into the text screen; kept for the programs'
// own statement of how they draw.
extern int directvideo;

void clrscr();
void gotoxy(int column, int row);
void textcolor(int color);
void textbackground(int color);
// Clears from the cursor to the end of its row, in the current colours.
void clreol();
void _setcursortype(int shape);  // NOLINT(bugprone-reserved-identifier): conio's own name
// Writes one character at the cursor; "\n" moves one row down, "\r" to
// column 1, writing into column 80 moves on to column 1 of the next row, and
// moving below row 25 scrolls the screen up.
void putch(int ch);
void cputs(const char* text);
// printf-style output at the cursor, through putch. Returns the bytes written.
int cprintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

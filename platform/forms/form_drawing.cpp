#include "forms/form_drawing.h"

#include <algorithm>

#include "dos/console.h"
#include "dos/video_memory.h"
#include "forms/form_caption.h"
#include "pc/text_screen.h"

namespace forms {

namespace {

// clang-format off
// The double-line box characters of code page 437.
constexpr uint8_t kTopLeft = 201, kTopRight = 187, kBottomLeft = 200, kBottomRight = 188;
constexpr uint8_t kHorizontal = 205, kVertical = 186;
constexpr uint8_t kRightPointer = 16, kLeftPointer = 17;  // ► and ◄

// For each background colour: the toolkit's text colour on it, and the colour
// of an access letter, which must stand out from the text and stay readable.
struct ColoursOn {
  int text;
  int access;
};
constexpr ColoursOn kColoursOn[16] = {
  /* 0 black */      {15, 14}, /* 1 blue */          {15, 14},
  /* 2 green */      {15, 14}, /* 3 cyan */          {15, 14},
  /* 4 red */        {15, 14}, /* 5 magenta */       {15, 14},
  /* 6 brown */      {15, 14}, /* 7 light grey */    { 0,  4},
  /* 8 dark grey */  {15, 14}, /* 9 light blue */    { 0, 15},
  /* 10 l. green */  { 0,  4}, /* 11 light cyan */   { 0,  4},
  /* 12 light red */ { 0, 15}, /* 13 l. magenta */   { 0, 15},
  /* 14 yellow */    { 0,  4}, /* 15 white */        { 0,  4},
};
// clang-format on

// The toolkit's own background for a kind of control.
constexpr int kTextBoxBackground = 0;
constexpr int kButtonBackground = 3;

int colour_or(int colour, int toolkit_colour) {
  return colour == kToolkitColour ? toolkit_colour : (colour & 0x0F);
}

struct Colours {
  int background;
  int foreground;
};

Colours colours_of(const FormArea& area, const Control& control) {
  int background = area.background;
  if (control.kind == ControlKind::text_box) background = kTextBoxBackground;
  if (control.kind == ControlKind::button) background = kButtonBackground;
  background = colour_or(control.background, background);
  int toolkit_text = control.kind == ControlKind::label && control.background == kToolkitColour
                         ? area.foreground
                         : kColoursOn[background].text;
  return {background, colour_or(control.foreground, toolkit_text)};
}

// The cell is stored as video memory holds it: a control byte of a text
// (a name read from a file) shows as its glyph rather than moving the cursor
// as the console's output would. The console is left as after that output:
// these colours, the cursor on the next cell. Writing into the bottom-right
// cell would scroll the screen up.
void put_cell(int column, int row, uint8_t ch, int foreground, int background) {
  if (column < 1 || column > platform::kScreenColumns || row < 1 || row > platform::kScreenRows) {
    return;
  }
  if (column == platform::kScreenColumns && row == platform::kScreenRows) return;
  gotoxy(column, row);
  textcolor(foreground);
  textbackground(background);
  platform::TextScreen& screen = platform::text_screen();
  screen.at(column, row) = platform::Cell{ch, screen.attribute};
  if (column < platform::kScreenColumns) {
    gotoxy(column + 1, row);
  } else {
    gotoxy(1, row + 1);
  }
  platform::video_memory_written();
}

// One row of a control: the text from its first cell, blanks after it.
void put_row(ScreenCell start, int width, const std::string& text, Colours colours) {
  for (int i = 0; i < width; ++i) {
    uint8_t ch = static_cast<size_t>(i) < text.size() ? static_cast<uint8_t>(text[i]) : ' ';
    put_cell(start.column + i, start.row, ch, colours.foreground, colours.background);
  }
}

void highlight_access(ScreenCell start, const ShownCaption& shown, int width, Colours colours) {
  if (shown.access == std::string::npos || shown.access >= static_cast<size_t>(width)) return;
  put_cell(start.column + static_cast<int>(shown.access), start.row,
           static_cast<uint8_t>(shown.text[shown.access]), kColoursOn[colours.background].access,
           colours.background);
}

}  // namespace

ScreenCell cell_of(const FormArea& area, const Control& control, int row, int column) {
  return {area.left + 2 + control.column + column, area.top + 2 + control.row + row};
}

bool control_covers(const FormArea& area, const Control& control, ScreenCell cell) {
  ScreenCell first = cell_of(area, control, 0, 0);
  return cell.column >= first.column && cell.column < first.column + control.width &&
         cell.row >= first.row && cell.row < first.row + control.height;
}

void draw_frame(const FormArea& area, const std::string& caption) {
  const int left = area.left + 1;
  const int top = area.top + 1;
  const int right = left + area.width - 1;
  const int bottom = top + area.height - 1;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      uint8_t ch = ' ';
      bool edge_row = row == top || row == bottom;
      bool edge_column = column == left || column == right;
      if (edge_row) ch = kHorizontal;
      if (edge_column) ch = kVertical;
      if (edge_row && edge_column) {
        if (row == top) ch = column == left ? kTopLeft : kTopRight;
        if (row == bottom) ch = column == left ? kBottomLeft : kBottomRight;
      }
      put_cell(column, row, ch, area.foreground, area.background);
    }
  }
  if (caption.empty() || area.width < 5) return;
  std::string title = " " + caption.substr(0, static_cast<size_t>(area.width - 4)) + " ";
  int start = left + (area.width - static_cast<int>(title.size())) / 2;
  put_row({start, top}, static_cast<int>(title.size()), title, {area.background, area.foreground});
}

void draw_label(const FormArea& area, const Control& label) {
  Colours colours = colours_of(area, label);
  ShownCaption shown = shown_caption(label.text);
  for (int row = 0; row < label.height; ++row) {
    put_row(cell_of(area, label, row, 0), label.width, row == 0 ? shown.text : "", colours);
  }
  highlight_access(cell_of(area, label, 0, 0), shown, label.width, colours);
}

void draw_text_box(const FormArea& area, const Control& box, size_t first_shown) {
  std::string shown = first_shown < box.text.size() ? box.text.substr(first_shown) : "";
  put_row(cell_of(area, box, 0, 0), box.width, shown, colours_of(area, box));
}

void draw_button(const FormArea& area, const Control& button, bool focused) {
  Colours colours = colours_of(area, button);
  const int caption_row = button.height / 2;
  for (int row = 0; row < button.height; ++row) {
    put_row(cell_of(area, button, row, 0), button.width, "", colours);
  }
  // The caption keeps a cell free on each side for the focus marks.
  ShownCaption shown = shown_caption(button.text);
  const int room = std::max(button.width - 2, 0);
  if (static_cast<int>(shown.text.size()) > room) shown.text.resize(static_cast<size_t>(room));
  const int length = static_cast<int>(shown.text.size());
  const int start = 1 + (room - length) / 2;
  ScreenCell first = cell_of(area, button, caption_row, start);
  put_row(first, length, shown.text, colours);
  highlight_access(first, shown, length, colours);
  if (focused && button.width >= 2) {
    put_cell(first.column - 1, first.row, kRightPointer, colours.foreground, colours.background);
    put_cell(first.column + length, first.row, kLeftPointer, colours.foreground,
             colours.background);
  }
}

void show_text_cursor(const FormArea& area, const Control& box, const TextBoxCaret& at) {
  ScreenCell cell = cell_of(area, box, 0, static_cast<int>(at.caret - at.first_shown));
  gotoxy(cell.column, cell.row);
  _setcursortype(kNormalCursor);
}

void hide_text_cursor() { _setcursortype(kNoCursor); }

}  // namespace forms

// Drawing a form and its controls on the text console. Every item is drawn
// whole in its own colours, so any one of them can be drawn again alone.
#pragma once

#include "forms/forms.h"
#include "forms/text_box_editing.h"

namespace forms {

// Where a form's frame is, from 0 on the screen, and its colours.
struct FormArea {
  int top;
  int left;
  int width;
  int height;
  int background;
  int foreground;
};

// The screen position (column, row from 1) of a cell inside a control.
struct ScreenCell {
  int column;
  int row;
};
ScreenCell cell_of(const FormArea& area, const Control& control, int row, int column);
bool control_covers(const FormArea& area, const Control& control, ScreenCell cell);

// The frame with the caption centred in its top border, and the inner area
// cleared to the form's background.
void draw_frame(const FormArea& area, const std::string& caption);
void draw_label(const FormArea& area, const Control& label);
// The part of the text from `first_shown` that fits the box.
void draw_text_box(const FormArea& area, const Control& box, size_t first_shown);
// The focused button has its caption between "►" and "◄".
void draw_button(const FormArea& area, const Control& button, bool focused);

// The text cursor at the caret of the focused text box, or hidden.
void show_text_cursor(const FormArea& area, const Control& box, const TextBoxCaret& at);
void hide_text_cursor();

}  // namespace forms

// Editing a one-line text box: the caret, the keys that move it and change
// the text, and the part of a long text that the box shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace forms {

enum class EditKey { type, backspace, del, left, right, home, end };

struct TextBoxCaret {
  size_t caret = 0;        // the place of the next typed character, 0..size
  size_t first_shown = 0;  // the first character in the box's first cell
};

// Applies one key; `typed` is the byte of EditKey::type. The text may have
// been changed by the program since the last key: the caret is kept inside it.
void edit_text(std::string& text, TextBoxCaret& at, EditKey key, uint8_t typed = 0);

// Scrolls the text sideways, as little as needed, so that the caret has a
// cell in a box of `width` cells.
void keep_caret_in_view(const std::string& text, TextBoxCaret& at, int width);

}  // namespace forms

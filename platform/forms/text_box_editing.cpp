#include "forms/text_box_editing.h"

#include <algorithm>

namespace forms {

void edit_text(std::string& text, TextBoxCaret& at, EditKey key, uint8_t typed) {
  at.caret = std::min(at.caret, text.size());
  switch (key) {
    case EditKey::type:
      text.insert(at.caret, 1, static_cast<char>(typed));
      ++at.caret;
      break;
    case EditKey::backspace:
      if (at.caret > 0) text.erase(--at.caret, 1);
      break;
    case EditKey::del:
      if (at.caret < text.size()) text.erase(at.caret, 1);
      break;
    case EditKey::left:
      if (at.caret > 0) --at.caret;
      break;
    case EditKey::right:
      if (at.caret < text.size()) ++at.caret;
      break;
    case EditKey::home:
      at.caret = 0;
      break;
    case EditKey::end:
      at.caret = text.size();
      break;
  }
}

void keep_caret_in_view(const std::string& text, TextBoxCaret& at, int width) {
  const size_t cells = static_cast<size_t>(std::max(width, 1));
  at.caret = std::min(at.caret, text.size());
  if (at.caret < at.first_shown) at.first_shown = at.caret;
  if (at.caret >= at.first_shown + cells) at.first_shown = at.caret - cells + 1;
}

}  // namespace forms

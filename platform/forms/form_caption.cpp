#include "forms/form_caption.h"

namespace forms {

ShownCaption shown_caption(std::string_view caption) {
  ShownCaption shown{{}, std::string::npos};
  for (std::string_view::size_type i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&' && shown.access == std::string::npos) shown.access = shown.text.size();
    }
    shown.text += caption[i];
  }
  return shown;
}

char access_key(std::string_view caption) {
  ShownCaption shown = shown_caption(caption);
  if (shown.access == std::string::npos) return 0;
  char key = shown.text[shown.access];
  return key >= 'a' && key <= 'z' ? static_cast<char>(key - 'a' + 'A') : key;
}

}  // namespace forms

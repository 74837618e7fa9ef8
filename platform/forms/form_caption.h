// Captions with access keys: "&" marks the key's letter and is not shown,
// "&&" shows one "&".
#pragma once

#include <string>
#include <string_view>

namespace forms {

struct ShownCaption {
  std::string text;               // what is drawn
  std::string::size_type access;  // the access letter's place in text, or npos
};

ShownCaption shown_caption(std::string_view caption);

// The access key in upper case, or 0 when the caption has none.
char access_key(std::string_view caption);

}  // namespace forms

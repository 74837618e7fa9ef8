#include "qzmap/printable.h"

namespace qzmap {

namespace {

bool is_control(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// U+0080 to U+009F in UTF-8: some terminals take U+009B as the start of an
// escape sequence.
bool starts_c1_control(std::string_view text, size_t at) {
  return at + 1 < text.size() && static_cast<unsigned char>(text[at]) == 0xC2 &&
         static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
         static_cast<unsigned char>(text[at + 1]) <= 0x9F;
}

}  // namespace

std::string printable(std::string_view text) {
  std::string shown;
  for (size_t at = 0; at < text.size(); ++at) {
    if (starts_c1_control(text, at)) {
      shown += '?';
      ++at;
    } else {
      shown += is_control(static_cast<unsigned char>(text[at])) ? '?' : text[at];
    }
  }
  return shown;
}

}  // namespace qzmap

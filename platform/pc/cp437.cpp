#include "pc/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

namespace {

// clang-format off
// What each code looked like on the PC screen, 16 codes a row.
constexpr char32_t kGlyphs[256] = {
  U' ',    U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙', U'♂', U'♀', U'♪', U'♫', U'☼',
  U'►',    U'◄', U'↕', U'‼', U'¶', U'§', U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼',
  U' ',    U'!', U'"', U'#', U'$', U'%', U'&', U'\'', U'(', U')', U'*', U'+', U',', U'-', U'.', U'/',
  U'0',    U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
  U'@',    U'A', U'B', U'C', U'D', U'E', U'F', U'G', U'H', U'I', U'J', U'K', U'L', U'M', U'N', U'O',
  U'P',    U'Q', U'R', U'S', U'T', U'U', U'V', U'W', U'X', U'Y', U'Z', U'[', U'\\', U']', U'^', U'_',
  U'`',    U'a', U'b', U'c', U'd', U'e', U'f', U'g', U'h', U'i', U'j', U'k', U'l', U'm', U'n', U'o',
  U'p',    U'q', U'r', U's', U't', U'u', U'v', U'w', U'x', U'y', U'z', U'{', U'|', U'}', U'~', U'⌂',
  U'Ç',    U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
  U'É',    U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
  U'á',    U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
  U'░',    U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
  U'└',    U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
  U'╨',    U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
  U'α',    U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
  U'≡',    U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0',
};
// clang-format on

// A glyph in UTF-8; every glyph of the code page is in the first 64K of
// Unicode, so three bytes hold it.
struct Utf8Glyph {
  char bytes[kLongestUtf8Glyph];
  uint8_t length;
};

constexpr Utf8Glyph encode_utf8(char32_t ch) {
  if (ch < 0x80) return {{static_cast<char>(ch)}, 1};
  if (ch < 0x800) {
    return {{static_cast<char>(0xC0 | (ch >> 6)), static_cast<char>(0x80 | (ch & 0x3F))}, 2};
  }
  return {{static_cast<char>(0xE0 | (ch >> 12)), static_cast<char>(0x80 | ((ch >> 6) & 0x3F)),
           static_cast<char>(0x80 | (ch & 0x3F))},
          3};
}

// Encoded when the program is compiled: a program that prints a few lines
// should not first encode the whole code page.
constexpr std::array<Utf8Glyph, 256> kUtf8Glyphs = [] {
  std::array<Utf8Glyph, 256> encoded{};
  for (int code = 0; code < 256; ++code) encoded[code] = encode_utf8(kGlyphs[code]);
  return encoded;
}();

using ReverseEntry = std::pair<char32_t, uint8_t>;

// Sorted by character, for the look-up of typed characters. Code 0 and the
// space share a glyph; a typed space is the space.
const std::array<ReverseEntry, 255>& reverse_table() {
  static const auto table = [] {
    std::array<ReverseEntry, 255> entries{};
    for (int code = 1; code < 256; ++code) {
      entries[code - 1] = {kGlyphs[code], static_cast<uint8_t>(code)};
    }
    std::sort(entries.begin(), entries.end());
    return entries;
  }();
  return table;
}

}  // namespace

char32_t cp437_to_unicode(uint8_t code) { return kGlyphs[code]; }

std::string_view cp437_to_utf8(uint8_t code) {
  const Utf8Glyph& glyph = kUtf8Glyphs[code];
  return {glyph.bytes, glyph.length};
}

std::optional<uint8_t> unicode_to_cp437(char32_t ch) {
  const auto& table = reverse_table();
  auto found = std::lower_bound(table.begin(), table.end(), ReverseEntry{ch, 0});
  if (found == table.end() || found->first != ch) return std::nullopt;
  return found->second;
}

}  // namespace platform

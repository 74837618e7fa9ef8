// Code page 437, the PC's character set, and Unicode.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The Unicode character the PC showed for a code; codes 1-31 and 127 are
// their glyphs (smileys, arrows, house), never control characters. Code 0
// shows as a blank.
char32_t cp437_to_unicode(uint8_t code);
// The same in UTF-8, from a table made at compile time: every character is
// in the Basic Multilingual Plane, so at most this many bytes. Each entry of
// the table holds that many, so that many may always be read from the
// view's start.
constexpr std::size_t kLongestUtf8Glyph = 3;
std::string_view cp437_to_utf8(uint8_t code);

// The code page byte for a typed character, if the code page has one.
std::optional<uint8_t> unicode_to_cp437(char32_t ch);

}  // namespace platform

// Code page 437, the PC's character set, and Unicode.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

// The Unicode character the PC showed for a code; codes 1-31 and 127 are
// their glyphs (smileys, arrows, house), never control characters. Code 0
// shows as a blank.
char32_t cp437_to_unicode(uint8_t code);
// The same in UTF-8, from a table made at compile time.
std::string_view cp437_to_utf8(uint8_t code);

// The code page byte for a typed character, if the code page has one.
std::optional<uint8_t> unicode_to_cp437(char32_t ch);

}  // namespace platform

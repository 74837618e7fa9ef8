#include "qzmap/sauce_record.h"

#include <cstdint>

namespace qzmap {

namespace {

constexpr char kEndOfFile = 0x1A;
constexpr size_t kDateBytes = 8;
constexpr size_t kFontNameBytes = 22;
constexpr uint8_t kCharacterData = 1;
constexpr uint8_t kAnsiFile = 1;
// Bright backgrounds, not blinking text: the screens need all 16 of them.
constexpr uint8_t kIceColours = 1;

// Character fields are padded with blanks, never ended by a zero byte.
std::string padded(const std::string& text, size_t bytes) {
  std::string field = text.substr(0, bytes);
  field.resize(bytes, ' ');
  return field;
}

// The record is read as code page 437: anything but printable ASCII shows as '?'.
std::string ascii(const std::string& text) {
  std::string shown = text;
  for (char& ch : shown) {
    if (ch < 0x20 || ch > 0x7E) ch = '?';
  }
  return shown;
}

std::string little_endian(uint32_t value, int bytes) {
  std::string field;
  for (int byte = 0; byte < bytes; ++byte) field += static_cast<char>((value >> (8 * byte)) & 0xFF);
  return field;
}

}  // namespace

std::string sauce_record(const SauceFields& fields) {
  std::string record(1, kEndOfFile);
  record += "SAUCE00";
  record += padded(ascii(fields.title), kSauceTitleBytes);
  record += padded(ascii(fields.author), kSauceAuthorBytes);
  record += padded(ascii(fields.group), kSauceGroupBytes);
  record += padded(fields.date, kDateBytes);
  record += little_endian(static_cast<uint32_t>(fields.file_size), 4);
  record += static_cast<char>(kCharacterData);
  record += static_cast<char>(kAnsiFile);
  record += little_endian(static_cast<uint32_t>(fields.columns), 2);
  record += little_endian(static_cast<uint32_t>(fields.lines), 2);
  record += little_endian(0, 2);  // TInfo3, TInfo4: unused for ANSI
  record += little_endian(0, 2);
  record += '\0';  // no comment lines
  record += static_cast<char>(kIceColours);
  std::string font = "IBM VGA";
  font.resize(kFontNameBytes, '\0');
  record += font;
  return record;
}

}  // namespace qzmap

// The scan codes a PC keyboard gave the keys that DOS programs read as NUL
// and a code, whichever way the key reaches the program.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "pc/keys.h"

namespace platform::scan_codes {

// The order of a key's codes.
enum class Modifier : uint8_t { none, shift, ctrl, alt };

// A key's codes alone and with Shift, Ctrl or Alt, indexed by Modifier.
using KeyCodes = std::array<uint8_t, 4>;

constexpr uint8_t code_of(const KeyCodes& codes, Modifier modifier) {
  return codes[static_cast<size_t>(modifier)];
}

// A key that gave one code whatever was held with it.
constexpr KeyCodes same_code(uint8_t code) { return {code, code, code, code}; }

// clang-format off
// Shift with a cursor key gave the plain key's code.
//                             none          shift          ctrl alt
constexpr KeyCodes kF1     = {keys::kF1,     84,            94, 104};
constexpr KeyCodes kF2     = {keys::kF2,     85,            95, 105};
constexpr KeyCodes kF3     = {keys::kF3,     86,            96, 106};
constexpr KeyCodes kF4     = {keys::kF4,     87,            97, 107};
constexpr KeyCodes kF5     = {keys::kF5,     88,            98, 108};
constexpr KeyCodes kF6     = {keys::kF6,     89,            99, 109};
constexpr KeyCodes kF7     = {keys::kF7,     90,           100, 110};
constexpr KeyCodes kF8     = {keys::kF8,     91,           101, 111};
constexpr KeyCodes kF9     = {keys::kF9,     92,           102, 112};
constexpr KeyCodes kF10    = {keys::kF10,    93,           103, 113};
constexpr KeyCodes kF11    = {keys::kF11,   135,           137, 139};
constexpr KeyCodes kF12    = {keys::kF12,   136,           138, 140};
constexpr KeyCodes kHome   = {keys::kHome,   keys::kHome,   119, 151};
constexpr KeyCodes kUp     = {keys::kUp,     keys::kUp,     141, 152};
constexpr KeyCodes kPgUp   = {keys::kPgUp,   keys::kPgUp,   132, 153};
constexpr KeyCodes kLeft   = {keys::kLeft,   keys::kLeft,   115, 155};
constexpr KeyCodes kRight  = {keys::kRight,  keys::kRight,  116, 157};
constexpr KeyCodes kEnd    = {keys::kEnd,    keys::kEnd,    117, 159};
constexpr KeyCodes kDown   = {keys::kDown,   keys::kDown,   145, 160};
constexpr KeyCodes kPgDn   = {keys::kPgDn,   keys::kPgDn,   118, 161};
constexpr KeyCodes kInsert = {keys::kInsert, keys::kInsert, 146, 162};
constexpr KeyCodes kDelete = {keys::kDelete, keys::kDelete, 147, 163};
// clang-format on

// Shift+Tab.
constexpr uint8_t kBackTab = 15;

// The scan codes of Alt with a letter, a digit, "-" or "=", by the character
// the key types alone.
struct AltKey {
  char ch;
  uint8_t scan_code;
};
// clang-format off
constexpr AltKey kAltKeys[] = {
  {'q', 16}, {'w', 17}, {'e', 18}, {'r', 19}, {'t', 20}, {'y', 21}, {'u', 22}, {'i', 23},
  {'o', 24}, {'p', 25},
  {'a', 30}, {'s', 31}, {'d', 32}, {'f', 33}, {'g', 34}, {'h', 35}, {'j', 36}, {'k', 37},
  {'l', 38},
  {'z', 44}, {'x', 45}, {'c', 46}, {'v', 47}, {'b', 48}, {'n', 49}, {'m', 50},
  {'1', 120}, {'2', 121}, {'3', 122}, {'4', 123}, {'5', 124}, {'6', 125}, {'7', 126},
  {'8', 127}, {'9', 128}, {'0', 129}, {'-', 130}, {'=', 131},
};
// clang-format on

// The code of Alt with the key that types ch alone, if DOS had one.
constexpr std::optional<uint8_t> alt_scan_code(char ch) {
  for (const AltKey& alt : kAltKeys) {
    if (alt.ch == ch) return alt.scan_code;
  }
  return std::nullopt;
}

}  // namespace platform::scan_codes

#include "window_keys.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "cp437.h"

namespace platform {

namespace {

// The order of the columns of kScanCodes.
enum class Modifier : uint8_t { none, shift, ctrl, alt };

// clang-format off
// The keys that have a scan code but no character, with the codes a PC
// keyboard gave them alone and with Shift, Ctrl or Alt (the same codes as the
// terminal's key decoder). The keypad's cursor keys count only while NumLock
// is off; with NumLock on they type digits.
struct ExtendedKey {
  SDL_Keycode key;
  bool keypad;
  uint8_t scan_codes[4];
};
constexpr ExtendedKey kExtendedKeys[] = {
  //                      keypad   none shift ctrl alt
  {SDLK_F1,               false, { 59,  84,  94, 104}},
  {SDLK_F2,               false, { 60,  85,  95, 105}},
  {SDLK_F3,               false, { 61,  86,  96, 106}},
  {SDLK_F4,               false, { 62,  87,  97, 107}},
  {SDLK_F5,               false, { 63,  88,  98, 108}},
  {SDLK_F6,               false, { 64,  89,  99, 109}},
  {SDLK_F7,               false, { 65,  90, 100, 110}},
  {SDLK_F8,               false, { 66,  91, 101, 111}},
  {SDLK_F9,               false, { 67,  92, 102, 112}},
  {SDLK_F10,              false, { 68,  93, 103, 113}},
  {SDLK_F11,              false, {133, 135, 137, 139}},
  {SDLK_F12,              false, {134, 136, 138, 140}},
  // Print Screen takes a screenshot, as F12 does.
  {SDLK_PRINTSCREEN,      false, {134, 134, 134, 134}},
  {SDLK_HOME,             false, { 71,  71, 119, 151}},
  {SDLK_UP,               false, { 72,  72, 141, 152}},
  {SDLK_PAGEUP,           false, { 73,  73, 132, 153}},
  {SDLK_LEFT,             false, { 75,  75, 115, 155}},
  {SDLK_RIGHT,            false, { 77,  77, 116, 157}},
  {SDLK_END,              false, { 79,  79, 117, 159}},
  {SDLK_DOWN,             false, { 80,  80, 145, 160}},
  {SDLK_PAGEDOWN,         false, { 81,  81, 118, 161}},
  {SDLK_INSERT,           false, { 82,  82, 146, 162}},
  {SDLK_DELETE,           false, { 83,  83, 147, 163}},
  {SDLK_KP_7,             true,  { 71,  71, 119, 151}},
  {SDLK_KP_8,             true,  { 72,  72, 141, 152}},
  {SDLK_KP_9,             true,  { 73,  73, 132, 153}},
  {SDLK_KP_4,             true,  { 75,  75, 115, 155}},
  {SDLK_KP_6,             true,  { 77,  77, 116, 157}},
  {SDLK_KP_1,             true,  { 79,  79, 117, 159}},
  {SDLK_KP_2,             true,  { 80,  80, 145, 160}},
  {SDLK_KP_3,             true,  { 81,  81, 118, 161}},
  {SDLK_KP_0,             true,  { 82,  82, 146, 162}},
  {SDLK_KP_PERIOD,        true,  { 83,  83, 147, 163}},
};

// Keys that give a control byte, whatever the modifiers.
struct ByteKey {
  SDL_Keycode key;
  uint8_t byte;
};
constexpr ByteKey kByteKeys[] = {
  {SDLK_ESCAPE, 27}, {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},
};

// The scan codes of Alt with a letter, a digit, "-" or "=".
struct AltKey {
  SDL_Keycode key;
  uint8_t scan_code;
};
constexpr AltKey kAltKeys[] = {
  {SDLK_q, 16}, {SDLK_w, 17}, {SDLK_e, 18}, {SDLK_r, 19}, {SDLK_t, 20}, {SDLK_y, 21},
  {SDLK_u, 22}, {SDLK_i, 23}, {SDLK_o, 24}, {SDLK_p, 25},
  {SDLK_a, 30}, {SDLK_s, 31}, {SDLK_d, 32}, {SDLK_f, 33}, {SDLK_g, 34}, {SDLK_h, 35},
  {SDLK_j, 36}, {SDLK_k, 37}, {SDLK_l, 38},
  {SDLK_z, 44}, {SDLK_x, 45}, {SDLK_c, 46}, {SDLK_v, 47}, {SDLK_b, 48}, {SDLK_n, 49},
  {SDLK_m, 50},
  {SDLK_1, 120}, {SDLK_2, 121}, {SDLK_3, 122}, {SDLK_4, 123}, {SDLK_5, 124}, {SDLK_6, 125},
  {SDLK_7, 126}, {SDLK_8, 127}, {SDLK_9, 128}, {SDLK_0, 129}, {SDLK_MINUS, 130},
  {SDLK_EQUALS, 131},
};
// clang-format on

constexpr uint8_t kBackTabScanCode = 15;

// DOS had one code per key and modifier: Ctrl wins over Alt over Shift.
// AltGr (SDL's Mode) types characters, so Alt held with it is not Alt.
Modifier modifier_of(uint16_t mod) {
  if (mod & KMOD_CTRL) return Modifier::ctrl;
  if ((mod & KMOD_ALT) && !(mod & KMOD_MODE)) return Modifier::alt;
  if (mod & KMOD_SHIFT) return Modifier::shift;
  return Modifier::none;
}

std::optional<uint8_t> extended_scan_code(const SDL_Keysym& key) {
  const bool num_lock = key.mod & KMOD_NUM;
  for (const ExtendedKey& entry : kExtendedKeys) {
    if (entry.key != key.sym || (entry.keypad && num_lock)) continue;
    return entry.scan_codes[static_cast<int>(modifier_of(key.mod))];
  }
  return std::nullopt;
}

std::optional<uint8_t> control_byte(SDL_Keycode key) {
  for (const ByteKey& entry : kByteKeys) {
    if (entry.key == key) return entry.byte;
  }
  return std::nullopt;
}

std::optional<uint8_t> alt_scan_code(SDL_Keycode key) {
  for (const AltKey& entry : kAltKeys) {
    if (entry.key == key) return entry.scan_code;
  }
  return std::nullopt;
}

// The code points of a UTF-8 text, each passed to `use`; a broken sequence
// is skipped.
template <typename Use>
void for_each_code_point(std::string_view text, Use use) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<uint8_t>(text[i]);
    size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > text.size()) return;
    char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto byte = static_cast<uint8_t>(text[i + k]);
      if ((byte & 0xC0) != 0x80) return;
      ch = (ch << 6) | (byte & 0x3F);
    }
    use(ch);
    i += length;
  }
}

}  // namespace

void WindowKeyTranslator::translate(const SDL_Event& event, KeyQueue& keys) {
  switch (event.type) {
    case SDL_KEYDOWN:
      key_down(event.key.keysym, keys);
      break;
    case SDL_KEYUP:
      text_taken_ = false;
      break;
    case SDL_TEXTINPUT:
      text_input(event.text.text, keys);
      break;
    default:
      break;
  }
}

void WindowKeyTranslator::key_down(const SDL_Keysym& key, KeyQueue& keys) {
  text_taken_ = true;
  const Modifier modifier = modifier_of(key.mod);
  if (key.sym == SDLK_TAB && modifier == Modifier::shift) {
    keys.push_extended(kBackTabScanCode);
  } else if (auto scan_code = extended_scan_code(key)) {
    keys.push_extended(*scan_code);
  } else if (auto byte = control_byte(key.sym)) {
    keys.push_byte(*byte);
  } else if (modifier == Modifier::ctrl && key.sym >= SDLK_a && key.sym <= SDLK_z) {
    keys.push_byte(static_cast<uint8_t>(key.sym - SDLK_a + 1));  // Ctrl+A is 1, Ctrl+C 3
  } else if (auto alt_code = modifier == Modifier::alt ? alt_scan_code(key.sym) : std::nullopt) {
    keys.push_extended(*alt_code);
  } else {
    text_taken_ = false;  // a character key: its bytes come with its text
  }
}

void WindowKeyTranslator::text_input(const char* utf8, KeyQueue& keys) {
  if (text_taken_) {
    text_taken_ = false;
    return;
  }
  for_each_code_point(utf8, [&keys](char32_t ch) {
    if (auto code = unicode_to_cp437(ch)) keys.push_byte(*code);
  });
}

}  // namespace platform

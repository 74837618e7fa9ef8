#include "window/window_keys.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "pc/cp437.h"
#include "pc/scan_codes.h"

namespace platform {

namespace {

using scan_codes::Modifier;

// Print Screen takes a screenshot, as F12 does.
constexpr scan_codes::KeyCodes kPrintScreen =
    scan_codes::same_code(scan_codes::code_of(scan_codes::kF12, Modifier::none));

// clang-format off
// The keys that have a scan code but no character. The keypad's cursor keys
// count only while NumLock is off; with NumLock on they type digits.
struct ExtendedKey {
  SDL_Keycode key;
  bool keypad;
  scan_codes::KeyCodes codes;
};
constexpr ExtendedKey kExtendedKeys[] = {
  //                 keypad
  {SDLK_F1,          false, scan_codes::kF1},
  {SDLK_F2,          false, scan_codes::kF2},
  {SDLK_F3,          false, scan_codes::kF3},
  {SDLK_F4,          false, scan_codes::kF4},
  {SDLK_F5,          false, scan_codes::kF5},
  {SDLK_F6,          false, scan_codes::kF6},
  {SDLK_F7,          false, scan_codes::kF7},
  {SDLK_F8,          false, scan_codes::kF8},
  {SDLK_F9,          false, scan_codes::kF9},
  {SDLK_F10,         false, scan_codes::kF10},
  {SDLK_F11,         false, scan_codes::kF11},
  {SDLK_F12,         false, scan_codes::kF12},
  {SDLK_PRINTSCREEN, false, kPrintScreen},
  {SDLK_HOME,        false, scan_codes::kHome},
  {SDLK_UP,          false, scan_codes::kUp},
  {SDLK_PAGEUP,      false, scan_codes::kPgUp},
  {SDLK_LEFT,        false, scan_codes::kLeft},
  {SDLK_RIGHT,       false, scan_codes::kRight},
  {SDLK_END,         false, scan_codes::kEnd},
  {SDLK_DOWN,        false, scan_codes::kDown},
  {SDLK_PAGEDOWN,    false, scan_codes::kPgDn},
  {SDLK_INSERT,      false, scan_codes::kInsert},
  {SDLK_DELETE,      false, scan_codes::kDelete},
  {SDLK_KP_7,        true,  scan_codes::kHome},
  {SDLK_KP_8,        true,  scan_codes::kUp},
  {SDLK_KP_9,        true,  scan_codes::kPgUp},
  {SDLK_KP_4,        true,  scan_codes::kLeft},
  {SDLK_KP_6,        true,  scan_codes::kRight},
  {SDLK_KP_1,        true,  scan_codes::kEnd},
  {SDLK_KP_2,        true,  scan_codes::kDown},
  {SDLK_KP_3,        true,  scan_codes::kPgDn},
  {SDLK_KP_0,        true,  scan_codes::kInsert},
  {SDLK_KP_PERIOD,   true,  scan_codes::kDelete},
};

// Keys that give a control byte, whatever the modifiers.
struct ByteKey {
  SDL_Keycode key;
  uint8_t byte;
};
constexpr ByteKey kByteKeys[] = {
  {SDLK_ESCAPE, 27}, {SDLK_RETURN, 13}, {SDLK_KP_ENTER, 13}, {SDLK_BACKSPACE, 8}, {SDLK_TAB, 9},
};
// clang-format on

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
    return scan_codes::code_of(entry.codes, modifier_of(key.mod));
  }
  return std::nullopt;
}

std::optional<uint8_t> control_byte(SDL_Keycode key) {
  for (const ByteKey& entry : kByteKeys) {
    if (entry.key == key) return entry.byte;
  }
  return std::nullopt;
}

// Alt with a key that types an ASCII character alone, whose SDL key code is
// that character.
std::optional<uint8_t> alt_scan_code(SDL_Keycode key) {
  if (key < 0x20 || key > 0x7E) return std::nullopt;
  return scan_codes::alt_scan_code(static_cast<char>(key));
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
    keys.push_extended(scan_codes::kBackTab);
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

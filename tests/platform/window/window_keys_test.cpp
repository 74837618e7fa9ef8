#include "window/window_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace platform {
namespace {

using Bytes = std::vector<int>;

SDL_Event key_event(Uint32 type, SDL_Keycode key, Uint16 mod) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event text_event(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

Bytes drain(KeyQueue& keys) {
  Bytes out;
  while (!keys.empty()) out.push_back(keys.pop());
  return out;
}

// One press as SDL reports it: key down, the text it types (if any), key up.
Bytes press(SDL_Keycode key, Uint16 mod, const char* text = nullptr) {
  WindowKeyTranslator translator;
  KeyQueue keys;
  translator.translate(key_event(SDL_KEYDOWN, key, mod), keys);
  if (text != nullptr) translator.translate(text_event(text), keys);
  translator.translate(key_event(SDL_KEYUP, key, mod), keys);
  return drain(keys);
}

struct PressCase {
  const char* name;
  SDL_Keycode key;
  Uint16 mod;
  const char* text;
  Bytes expected;
};

TEST(WindowKeys, PressesGiveTheTerminalsBytes) {
  const PressCase cases[] = {
      // clang-format off
      {"F1",               SDLK_F1,          KMOD_NONE,   nullptr, {0, 59}},
      {"F2",               SDLK_F2,          KMOD_NONE,   nullptr, {0, 60}},
      {"F10",              SDLK_F10,         KMOD_NONE,   nullptr, {0, 68}},
      {"F11",              SDLK_F11,         KMOD_NONE,   nullptr, {0, 133}},
      {"F12",              SDLK_F12,         KMOD_NONE,   nullptr, {0, 134}},
      {"Print Screen",     SDLK_PRINTSCREEN, KMOD_NONE,   nullptr, {0, 134}},
      {"Shift+F1",         SDLK_F1,          KMOD_LSHIFT, nullptr, {0, 84}},
      {"Ctrl+F2",          SDLK_F2,          KMOD_RCTRL,  nullptr, {0, 95}},
      {"Alt+F3",           SDLK_F3,          KMOD_LALT,   nullptr, {0, 106}},
      {"Up",               SDLK_UP,          KMOD_NONE,   nullptr, {0, 72}},
      {"Down",             SDLK_DOWN,        KMOD_NONE,   nullptr, {0, 80}},
      {"Left",             SDLK_LEFT,        KMOD_NONE,   nullptr, {0, 75}},
      {"Right",            SDLK_RIGHT,       KMOD_NONE,   nullptr, {0, 77}},
      {"Shift+Right",      SDLK_RIGHT,       KMOD_LSHIFT, nullptr, {0, 77}},
      {"Ctrl+Right",       SDLK_RIGHT,       KMOD_LCTRL,  nullptr, {0, 116}},
      {"Home",             SDLK_HOME,        KMOD_NONE,   nullptr, {0, 71}},
      {"End",              SDLK_END,         KMOD_NONE,   nullptr, {0, 79}},
      {"PgUp",             SDLK_PAGEUP,      KMOD_NONE,   nullptr, {0, 73}},
      {"PgDn",             SDLK_PAGEDOWN,    KMOD_NONE,   nullptr, {0, 81}},
      {"Insert",           SDLK_INSERT,      KMOD_NONE,   nullptr, {0, 82}},
      {"Delete",           SDLK_DELETE,      KMOD_NONE,   nullptr, {0, 83}},
      {"keypad 8, NumLock off", SDLK_KP_8,   KMOD_NONE,   nullptr, {0, 72}},
      {"keypad 1, NumLock off", SDLK_KP_1,   KMOD_NONE,   nullptr, {0, 79}},
      {"keypad 8, NumLock on",  SDLK_KP_8,   KMOD_NUM,    "8",     {'8'}},
      {"Esc",              SDLK_ESCAPE,      KMOD_NONE,   nullptr, {27}},
      {"Enter",            SDLK_RETURN,      KMOD_NONE,   nullptr, {13}},
      {"keypad Enter",     SDLK_KP_ENTER,    KMOD_NUM,    nullptr, {13}},
      {"Backspace",        SDLK_BACKSPACE,   KMOD_NONE,   nullptr, {8}},
      {"Tab",              SDLK_TAB,         KMOD_NONE,   nullptr, {9}},
      {"Shift+Tab",        SDLK_TAB,         KMOD_LSHIFT, nullptr, {0, 15}},
      {"a",                SDLK_a,           KMOD_NONE,   "a",     {'a'}},
      {"Shift+a",          SDLK_a,           KMOD_LSHIFT, "A",     {'A'}},
      {"Caps Lock a",      SDLK_a,           KMOD_CAPS,   "A",     {'A'}},
      {"q",                SDLK_q,           KMOD_NONE,   "q",     {'q'}},
      {"space",            SDLK_SPACE,       KMOD_NONE,   " ",     {' '}},
      {"Shift+2 is @",     SDLK_2,           KMOD_LSHIFT, "@",     {'@'}},
      {"Shift+7 is &",     SDLK_7,           KMOD_LSHIFT, "&",     {'&'}},
      {"Shift+= is +",     SDLK_EQUALS,      KMOD_LSHIFT, "+",     {'+'}},
      {"-",                SDLK_MINUS,       KMOD_NONE,   "-",     {'-'}},
      {"=",                SDLK_EQUALS,      KMOD_NONE,   "=",     {'='}},
      {"AltGr+q is @ (German)", SDLK_q,      KMOD_MODE | KMOD_RALT, "@", {'@'}},
      {"e acute",          SDLK_e,           KMOD_NONE,   "\xC3\xA9", {130}},
      {"a character without a PC code", SDLK_e, KMOD_NONE, "\xE2\x82\xAC", {}},
      {"Ctrl+A",           SDLK_a,           KMOD_LCTRL,  nullptr, {1}},
      {"Ctrl+C",           SDLK_c,           KMOD_LCTRL,  nullptr, {3}},
      {"Ctrl+Shift+Z",     SDLK_z,           KMOD_LCTRL | KMOD_LSHIFT, nullptr, {26}},
      {"Alt+x, its text dropped", SDLK_x,    KMOD_LALT,   "x",     {0, 45}},
      {"Alt+q",            SDLK_q,           KMOD_LALT,   "q",     {0, 16}},
      {"Alt+1",            SDLK_1,           KMOD_LALT,   "1",     {0, 120}},
      {"Alt+=",            SDLK_EQUALS,      KMOD_LALT,   "=",     {0, 131}},
      {"Shift alone",      SDLK_LSHIFT,      KMOD_LSHIFT, nullptr, {}},
      // clang-format on
  };
  for (const PressCase& c : cases) EXPECT_EQ(press(c.key, c.mod, c.text), c.expected) << c.name;
}

// The character a key types arrives with that key's press, never again with
// the next one.
TEST(WindowKeys, EachPressCountsOnce) {
  WindowKeyTranslator translator;
  KeyQueue keys;
  translator.translate(key_event(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT), keys);
  translator.translate(key_event(SDL_KEYDOWN, SDLK_x, KMOD_LALT), keys);
  translator.translate(text_event("x"), keys);
  translator.translate(key_event(SDL_KEYDOWN, SDLK_x, KMOD_LALT), keys);  // held: repeats
  translator.translate(text_event("x"), keys);
  translator.translate(key_event(SDL_KEYUP, SDLK_x, KMOD_LALT), keys);
  translator.translate(key_event(SDL_KEYUP, SDLK_LALT, KMOD_NONE), keys);
  translator.translate(key_event(SDL_KEYDOWN, SDLK_y, KMOD_NONE), keys);
  translator.translate(text_event("y"), keys);
  EXPECT_EQ(drain(keys), (Bytes{0, 45, 0, 45, 'y'}));
}

TEST(WindowKeys, TextOfSeveralCharactersGivesEach) {
  WindowKeyTranslator translator;
  KeyQueue keys;
  translator.translate(text_event("ab\xC3\xBC"), keys);  // as an input method commits it
  EXPECT_EQ(drain(keys), (Bytes{'a', 'b', 129}));
}

}  // namespace
}  // namespace platform

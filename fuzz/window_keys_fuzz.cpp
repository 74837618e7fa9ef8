// Any sequence of SDL key-down, key-up and text-input events: the window's
// key translation queues only whole DOS keys (a NUL always with its scan
// code) and never more than a few bytes for one event.
#include <SDL_events.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pc/key_queue.h"
#include "window/window_keys.h"

namespace {

constexpr size_t kEventBytes = 12;
constexpr size_t kMostBytesForOneEvent = 16;

SDL_Event event_from(const uint8_t* bytes) {
  SDL_Event event;
  std::memset(&event, 0, sizeof event);
  switch (bytes[0] % 3) {
    case 0:
      event.type = SDL_KEYDOWN;
      break;
    case 1:
      event.type = SDL_KEYUP;
      break;
    default:
      event.type = SDL_TEXTINPUT;
      // Text events carry UTF-8 of any kind, ended by a NUL.
      std::memcpy(event.text.text, bytes + 1, kEventBytes - 1);
      return event;
  }
  SDL_Keysym& key = event.key.keysym;
  // Key codes are characters or scan codes with bit 30 set.
  std::memcpy(&key.sym, bytes + 1, sizeof key.sym);
  if (bytes[5] & 1) key.sym = static_cast<SDL_Keycode>(key.sym & 0x7F);
  key.scancode = static_cast<SDL_Scancode>(bytes[6] % SDL_NUM_SCANCODES);
  key.mod = static_cast<uint16_t>(bytes[7] | bytes[8] << 8);
  event.key.repeat = bytes[9] & 1;
  return event;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::WindowKeyTranslator translator;
  platform::KeyQueue keys;
  for (size_t at = 0; at + kEventBytes <= size; at += kEventBytes) {
    translator.translate(event_from(data + at), keys);
    if (keys.size() > kMostBytesForOneEvent) std::abort();
    while (!keys.empty()) {
      if (keys.pop() == 0 && (keys.empty() || keys.pop() == 0)) std::abort();
    }
  }
  return 0;
}

// Turns the keys pressed in an SDL window into the DOS key bytes the
// terminal gives for the same keys. Characters come from SDL's text input, so
// letters keep their case and symbols arrive as the keyboard layout types
// them; keys without a character come from the key-down events.
#pragma once

#include <SDL_events.h>

#include "pc/key_queue.h"

namespace platform {

class WindowKeyTranslator {
 public:
  // Queues the bytes of a key-down, key-up or text-input event; other
  // events are ignored.
  void translate(const SDL_Event& event, KeyQueue& keys);

 private:
  void key_down(const SDL_Keysym& key, KeyQueue& keys);
  void text_input(const char* utf8, KeyQueue& keys);

  // The last key pressed gave its bytes already (Alt+letter, say), so the
  // text SDL sends for the same press must not count again.
  bool text_taken_ = false;
};

}  // namespace platform

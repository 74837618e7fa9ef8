#include "dos/mouse.h"

#include "pc/text_screen.h"
#include "session/display_session.h"

namespace platform {

void set_mouse_reporting(bool on) { presenter().set_mouse_reporting(on); }

void wait_for_key_or_mouse() {
  KeyQueue& keys = key_queue();
  while (keys.empty() && !keys.has_mouse()) presenter().wait_for_key(text_screen(), keys);
}

bool mouse_event_waiting() {
  KeyQueue& keys = key_queue();
  if (!keys.has_mouse()) presenter().poll_keys(keys);
  return keys.mouse_first();
}

MouseEvent read_mouse_event() { return key_queue().pop_mouse(); }

}  // namespace platform

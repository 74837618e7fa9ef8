#include "dos/mouse.h"

#include "pc/text_screen.h"
#include "session/display_session.h"

namespace platform {

void set_mouse_reporting(bool on) { presenter().set_mouse_reporting(on); }

void wait_for_key_or_click() {
  KeyQueue& keys = key_queue();
  while (keys.empty() && !keys.has_click()) presenter().wait_for_key(text_screen(), keys);
}

}  // namespace platform

#include "dos/video_mode.h"

#include "pc/text_screen.h"
#include "session/display_session.h"

namespace platform {

void set_video_mode(VideoMode mode) {
  GraphicsAdapter& adapter = graphics_adapter();
  adapter.set_mode(mode);
  presenter().video_mode_changed(adapter);
  text_screen().followed = presenter().follows_changes();
}

void graphics_changed() {
  ++graphics_adapter().generation;
  if (text_screen().followed) presenter().screen_changed(text_screen());
}

bool graphics_available() { return presenter().can_show_graphics(); }

}  // namespace platform

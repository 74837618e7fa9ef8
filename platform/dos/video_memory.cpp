#include "dos/video_memory.h"

#include "pc/text_screen.h"
#include "session/display_session.h"

namespace platform {

void detail::tell_presenter_of_change() { presenter().screen_changed(text_screen()); }

}  // namespace platform

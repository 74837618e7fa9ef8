#include "dos/video_memory.h"

#include "pc/text_screen.h"
#include "session/display_session.h"

namespace platform {

void video_memory_written() { presenter().screen_changed(text_screen()); }

}  // namespace platform

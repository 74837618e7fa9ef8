#include "dos/display.h"

#include "session/display_session.h"

namespace platform {

DisplaySession::DisplaySession() { start_presenter(); }

void finish_display() { finish_presenter(); }

bool display_is_interactive() { return presenter().interactive(); }

}  // namespace platform

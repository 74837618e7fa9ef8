#include "session/window_notice.h"

#include "ansi/screen_renderer.h"
#include "ansi/sgr_colors.h"

namespace platform {

std::string window_unreachable_notice(const char* display, const char* wayland_display) {
  std::string name;
  if (display != nullptr && *display != '\0') {
    name = display;
  } else if (wayland_display != nullptr && *wayland_display != '\0') {
    name = wayland_display;
  } else {
    return {};
  }
  return "No window could be opened on display " + name + ": graphics are shown in the terminal.";
}

std::string notice_in_last_row(const std::string& notice, TerminalSize size) {
  // DECSC and DECRC keep the cursor and the colours of whatever is drawn.
  std::string out =
      "\x1b"
      "7\x1b[" +
      std::to_string(size.rows) + ";1H";
  out += attribute_change(-1, kNoticeAttribute, Palette::ansi16);
  out += notice.substr(0, static_cast<size_t>(size.columns > 0 ? size.columns : 0));
  out +=
      "\x1b"
      "8";
  return out;
}

}  // namespace platform

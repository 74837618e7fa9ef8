// A private X display for tests that open windows: an Xvfb server on a
// display number it chooses itself (or the first free one of the range
// QZ_XVFB_DISPLAYS names, such as "91-95"), so tests running side by side
// never share one.
#pragma once

#include <sys/types.h>

#include <string>

namespace test_support {

class XvfbDisplay {
 public:
  // Starts Xvfb with one screen of the given size and 24-bit colour, and
  // waits until it takes connections. Throws std::runtime_error with a
  // sentence saying what is missing when it cannot be started.
  XvfbDisplay(int width, int height);
  ~XvfbDisplay();
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  // The display's name, such as ":12".
  const std::string& name() const { return name_; }

  // Ends the server now, as when a desktop session ends under its windows.
  void end();

 private:
  pid_t server_ = -1;
  std::string name_;
};

// Sends a window the WM_DELETE_WINDOW message a window manager's close
// button sends (no window manager runs on Xvfb). False when the display
// cannot be reached.
bool ask_window_to_close(const std::string& display_name, unsigned long window_id);

}  // namespace test_support

// A presenter shows the text screen to the user and brings in key bytes.
// The programs never see which one is active: the terminal, plain text for
// a pipe or a file, or the headless one of the tests.
#pragma once

#include <memory>

#include "pc/graphics_adapter.h"
#include "pc/key_queue.h"
#include "pc/text_screen.h"

namespace platform {

class Presenter {
 public:
  virtual ~Presenter() = default;
  // Brings what the user sees up to date with the screen.
  virtual void show(TextScreen& screen) = 0;
  // Told after every change while follows_changes(); a presenter may show at
  // its own pace.
  virtual void screen_changed(TextScreen&) {}
  // Whether screen_changed() does anything now; asked when the presenter is
  // installed and after every switch of the video mode.
  virtual bool follows_changes() const { return false; }
  // Shows the screen, then blocks until at least one key byte or mouse click
  // is queued.
  virtual void wait_for_key(TextScreen& screen, KeyQueue& keys) = 0;
  // Queues the key bytes that have already arrived, without blocking.
  virtual void poll_keys(KeyQueue&) {}
  // Shows the last picture and gives the device back as it was found.
  virtual void finish(TextScreen& screen) = 0;
  // True when a person can see the screen and type keys.
  virtual bool interactive() const = 0;
  // True when graphics can be shown, in a window or by the presenter itself.
  virtual bool can_show_graphics() const { return false; }
  // The adapter switched to a graphics mode or back to text.
  virtual void video_mode_changed(GraphicsAdapter&) {}
  // Starts or stops the reports of mouse clicks, where the device has them.
  virtual void set_mouse_reporting(bool) {}
};

}  // namespace platform

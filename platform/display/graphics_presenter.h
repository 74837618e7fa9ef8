// Where the graphics pages are shown: a desktop window, the terminal itself,
// or nowhere (tests). The text presenter owns one while a graphics mode is on.
#pragma once

#include <memory>

#include "pc/graphics_adapter.h"
#include "pc/key_queue.h"

namespace platform {

class GraphicsPresenter {
 public:
  virtual ~GraphicsPresenter() = default;
  // Brings the picture up to date with the page on view.
  virtual void show(const GraphicsAdapter& adapter) = 0;
  // A file descriptor that becomes readable when input arrives, or -1.
  virtual int input_fd() const { return -1; }
  // Queues the keys that arrived, without blocking.
  virtual void pump_input(KeyQueue&) {}
};

// The key a closed window sends: the key that leaves the screen shown.
void set_window_close_key(uint8_t key);
uint8_t window_close_key();

}  // namespace platform

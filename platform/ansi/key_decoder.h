// Turns the bytes a terminal sends for keys into DOS key bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "pc/key_queue.h"

namespace platform {

class KeyDecoder {
 public:
  // Decodes the bytes that arrived; complete keys are queued at once, the
  // start of a sequence that may go on is held back.
  void feed(const uint8_t* bytes, size_t count, KeyQueue& keys);
  // True while bytes are held that may start a longer sequence (a lone Esc,
  // a sequence cut short, part of a UTF-8 character).
  bool pending() const { return !held_.empty(); }
  // No further byte came within the Esc delay: what is held is taken as it
  // stands (a lone Esc is the Esc key).
  void flush_pending(KeyQueue& keys);

  // Where a mouse report goes on the screen: given the terminal's character
  // cell (from 1), the event at the screen's coordinates, or nothing to drop
  // it. Without one the terminal's cells are the text screen's. Reports are
  // queued in line with the keys around them.
  using MousePlacement = std::function<std::optional<MouseEvent>(const MouseEvent&)>;
  void set_mouse_placement(MousePlacement placement) { placement_ = std::move(placement); }

 private:
  std::string held_;
  MousePlacement placement_;
};

}  // namespace platform

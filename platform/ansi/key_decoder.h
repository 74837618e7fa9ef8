// Turns the bytes a terminal sends for keys into DOS key bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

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
  // The mouse reports decoded since the last call, oldest first, where the
  // terminal put them: a character cell from 1 (or, with pixel reports on, a
  // pixel from 1).
  std::vector<MouseEvent> take_mouse_reports();

 private:
  std::string held_;
  std::vector<MouseEvent> mouse_;
};

}  // namespace platform

// Key scripts for the tile editors' tests: the key bytes as the keyboard
// delivers them, extended keys as 0 and the scan code, and scripts joined.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "pc/key_queue.h"
#include "pc/keys.h"

namespace mapgen_test::keys {

using namespace platform::keys;

inline std::vector<int> ext(std::initializer_list<int> codes) {
  std::vector<int> bytes;
  for (int code : codes) {
    bytes.push_back(0);
    bytes.push_back(code);
  }
  return bytes;
}

inline std::vector<int> operator+(std::vector<int> first, const std::vector<int>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

inline void queue(const std::vector<int>& keys) {
  for (int key : keys) platform::key_queue().push_byte(static_cast<uint8_t>(key));
}

// The scan codes that are the bytes of the undo and redo keys: Shift+F2
// ('U'), Ctrl+End ('u'), Shift+F6 ('Y'), Alt+2 ('y'), Alt+P (Ctrl+Y),
// Alt+[ (Ctrl+Z). After NUL each is that key, which the DOS editors ignore.
inline const std::vector<int> kScanCodesLikeUndoKeys = {85, 117, 89, 121, 25, 26};

// Mouse events of the left button, in the screen's coordinates.
inline void queue_mouse(platform::MouseAction action, int x, int y) {
  platform::key_queue().push_mouse({action, platform::kLeftButton, x, y});
}
inline void queue_drag(std::initializer_list<std::pair<int, int>> points) {
  bool first = true;
  std::pair<int, int> last{0, 0};
  for (const auto& point : points) {
    queue_mouse(first ? platform::MouseAction::press : platform::MouseAction::move, point.first,
                point.second);
    first = false;
    last = point;
  }
  queue_mouse(platform::MouseAction::release, last.first, last.second);
}

}  // namespace mapgen_test::keys

// Key scripts for the tile editors' tests: the key bytes as the keyboard
// delivers them, extended keys as 0 and the scan code, and scripts joined.
#pragma once

#include <cstdint>
#include <initializer_list>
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

}  // namespace mapgen_test::keys

// Key scripts for the tile editors' tests: the key bytes as the keyboard
// delivers them, extended keys as 0 and the scan code, and scripts joined.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "pc/key_queue.h"

namespace mapgen_test::keys {

constexpr int kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
              kF9 = 67;
constexpr int kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79;
constexpr int kDown = 80, kPgDn = 81, kEsc = 27;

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

// The queue of DOS key bytes between the presenters that read keys and the
// programs that consume them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace platform {

class KeyQueue {
 public:
  void push_byte(uint8_t byte) { bytes_.push_back(byte); }
  // An extended key: NUL, then its scan code.
  void push_extended(uint8_t scan_code) {
    bytes_.push_back(0);
    bytes_.push_back(scan_code);
  }
  bool empty() const { return bytes_.empty(); }
  size_t size() const { return bytes_.size(); }
  // The byte `index` places from the front, which must be queued.
  uint8_t peek(size_t index) const { return bytes_[index]; }
  uint8_t pop() {
    uint8_t byte = bytes_.front();
    bytes_.pop_front();
    return byte;
  }
  void clear() { bytes_.clear(); }

 private:
  std::deque<uint8_t> bytes_;
};

KeyQueue& key_queue();

}  // namespace platform

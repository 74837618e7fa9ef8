// The queue of DOS key bytes between the presenters that read keys and the
// programs that consume them, and beside it the mouse clicks of a terminal
// that reports them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace platform {

// A press of the left mouse button on a text-screen position, from 1.
struct MouseClick {
  int column;
  int row;
  friend bool operator==(const MouseClick&, const MouseClick&) = default;
};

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
  void clear() {
    bytes_.clear();
    clicks_.clear();
  }

  void push_click(MouseClick click) { clicks_.push_back(click); }
  bool has_click() const { return !clicks_.empty(); }
  MouseClick pop_click() {
    MouseClick click = clicks_.front();
    clicks_.pop_front();
    return click;
  }
  // Clicks that nobody waits for are not kept.
  void drop_clicks() { clicks_.clear(); }

 private:
  std::deque<uint8_t> bytes_;
  std::deque<MouseClick> clicks_;
};

KeyQueue& key_queue();

}  // namespace platform

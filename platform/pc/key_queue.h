// The queue of DOS key bytes between the presenters that read keys and the
// programs that consume them, and beside it the mouse events of a terminal
// or a window that reports them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

namespace platform {

// What the mouse did, as a DOS mouse driver told it: a button pressed or
// released, the pointer moved with a button held, the wheel turned.
enum class MouseAction : uint8_t { press, release, move, wheel_up, wheel_down };

// The buttons, numbered as the DOS mouse driver's button mask.
constexpr uint8_t kNoButton = 0;
constexpr uint8_t kLeftButton = 1;
constexpr uint8_t kRightButton = 2;
constexpr uint8_t kMiddleButton = 4;

// A mouse event in the screen's own coordinates: in the text mode a column
// and row from 1, in a graphics mode a pixel of the page on view from 0 (a
// pointer beside the page gives a point off it). `button` is the button
// pressed or released, or for a move the one held.
struct MouseEvent {
  MouseAction action = MouseAction::press;
  uint8_t button = kLeftButton;
  int x = 0;
  int y = 0;
  friend bool operator==(const MouseEvent&, const MouseEvent&) = default;

  bool is_left_press() const { return action == MouseAction::press && button == kLeftButton; }
};

// Key bytes and mouse events keep the order in which they came: a mouse
// event is next only once the key bytes queued before it are taken.
class KeyQueue {
 public:
  void push_byte(uint8_t byte) {
    bytes_.push_back(byte);
    ++pushed_;
  }
  // An extended key: NUL, then its scan code.
  void push_extended(uint8_t scan_code) {
    push_byte(0);
    push_byte(scan_code);
  }
  bool empty() const { return bytes_.empty(); }
  size_t size() const { return bytes_.size(); }
  // The byte `index` places from the front, which must be queued.
  uint8_t peek(size_t index) const { return bytes_[index]; }
  uint8_t pop() {
    uint8_t byte = bytes_.front();
    bytes_.pop_front();
    ++popped_;
    return byte;
  }
  void clear() {
    bytes_.clear();
    mouse_.clear();
    popped_ = pushed_;
  }

  void push_mouse(MouseEvent event) { mouse_.push_back({event, pushed_}); }
  bool has_mouse() const { return !mouse_.empty(); }
  // A mouse event is queued and no key byte queued before it is left.
  bool mouse_first() const { return has_mouse() && mouse_.front().after_bytes <= popped_; }
  MouseEvent pop_mouse() {
    MouseEvent event = mouse_.front().event;
    mouse_.pop_front();
    return event;
  }
  // Mouse events that nobody waits for are not kept.
  void drop_mouse() { mouse_.clear(); }

 private:
  struct QueuedMouse {
    MouseEvent event;
    uint64_t after_bytes;  // the key bytes pushed before it
  };
  std::deque<uint8_t> bytes_;
  std::deque<QueuedMouse> mouse_;
  uint64_t pushed_ = 0;
  uint64_t popped_ = 0;
};

KeyQueue& key_queue();

}  // namespace platform

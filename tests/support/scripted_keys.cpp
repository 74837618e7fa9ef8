#include "scripted_keys.h"

#include <cstdint>

#include "pc/key_queue.h"

namespace test_support {

void queue_keys(std::initializer_list<int> bytes) {
  for (int byte : bytes) platform::key_queue().push_byte(static_cast<uint8_t>(byte));
}

void queue_text(const std::string& text) {
  for (char ch : text) platform::key_queue().push_byte(static_cast<uint8_t>(ch));
}

void queue_extended(int scan_code) {
  platform::key_queue().push_extended(static_cast<uint8_t>(scan_code));
}

}  // namespace test_support

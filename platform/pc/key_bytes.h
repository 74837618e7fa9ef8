// The key bytes of the keys that type a control character rather than a
// letter; the other keys without a character come as NUL and a scan code
// (see scan_codes.h).
#pragma once

#include <cstdint>

namespace platform::key_bytes {

constexpr uint8_t kExtended = 0;  // NUL: a scan code follows
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kTab = 9;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;

}  // namespace platform::key_bytes

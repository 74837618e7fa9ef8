#include "key_traps.h"

#include <array>

namespace platform {

namespace {

constexpr int kScanCodes = 256;

struct KeyTraps {
  std::array<void (*)(), kScanCodes> handlers{};
  bool armed = false;
};

KeyTraps& key_traps() {
  static KeyTraps traps;
  return traps;
}

bool valid_scan_code(int scan_code) { return scan_code >= 0 && scan_code < kScanCodes; }

}  // namespace

void install_key_trap(int scan_code, void (*handler)()) {
  if (valid_scan_code(scan_code)) key_traps().handlers[scan_code] = handler;
}

void arm_key_traps() { key_traps().armed = true; }

bool run_key_trap(int scan_code) {
  const KeyTraps& traps = key_traps();
  if (!traps.armed || !valid_scan_code(scan_code) || traps.handlers[scan_code] == nullptr) {
    return false;
  }
  traps.handlers[scan_code]();
  return true;
}

}  // namespace platform

#include "dos/key_traps.h"

#include "dos/machine.h"

namespace platform {

namespace {

KeyTraps& key_traps() { return dos_state().key_traps; }

bool valid_scan_code(int scan_code) {
  return scan_code >= 0 && scan_code < static_cast<int>(key_traps().handlers.size());
}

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

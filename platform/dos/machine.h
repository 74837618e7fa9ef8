// The state of the DOS side of the machine, in one place, and the call that
// puts the whole machine back as it is after power-on.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

// The BGI's current drawing colour and fill, as setcolor and setfillstyle
// leave them.
struct BgiSettings {
  uint8_t colour = 15;
  int fill_pattern = 1;  // SOLID_FILL
  uint8_t fill_colour = 15;
};

// The handlers of the function keys, by scan code; they run only while armed.
struct KeyTraps {
  std::array<void (*)(), 256> handlers{};
  bool armed = false;
};

struct DosState {
  BgiSettings bgi;
  uint8_t ega_text_colour = 15;
  KeyTraps key_traps;
};

DosState& dos_state();

// The machine as after power-on: the text screen cleared in light grey on
// black, no key queued, the adapter in text mode, the DOS state at its
// defaults, no key trap and Esc as the window's close key; the presenter
// stays. Every test, fuzz case and benchmark starts from it.
void reset_machine();

}  // namespace platform

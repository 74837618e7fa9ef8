// The state of the DOS side of the machine, in one place.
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

}  // namespace platform

// The PC's character sets for the 256 codes of code page 437: the 8 x 8 font
// of graphics text, the 8 x 14 font of EGA text and the 8 x 16 font of VGA
// text. One byte per pixel row, the leftmost pixel in the top bit. The tables
// are generated at build time from the PC fonts of the system.
#pragma once

#include <cstdint>

namespace platform {

extern const uint8_t kFont8x8[256][8];
extern const uint8_t kFont8x14[256][14];
extern const uint8_t kFont8x16[256][16];

}  // namespace platform

// Page pixels eight at a time, as one 64-bit word: the loops over a whole
// page that a page flip runs, in a few instructions for eight pixels.
#pragma once

#include <endian.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace platform {

inline constexpr uint64_t kLowSevenBits = 0x7F7F7F7F7F7F7F7Full;
inline constexpr uint64_t kLowNibbles = 0x0F0F0F0F0F0F0F0Full;
inline constexpr uint64_t kLowBits = 0x0101010101010101ull;

// Eight pixels in their order on the page, the leftmost in the low byte.
inline uint64_t eight_pixels(const uint8_t* pixels) {
  uint64_t word;
  std::memcpy(&word, pixels, sizeof word);
  return le64toh(word);
}

// The eight bytes back in their order.
inline void store_eight(uint8_t* bytes, uint64_t word) {
  const uint64_t stored = htole64(word);
  std::memcpy(bytes, &stored, sizeof stored);
}

// 1 in each byte that is not 0, 0 elsewhere; bytes never carry into their
// neighbours (7 bits plus 127 stay below 256).
inline uint64_t nonzero_bytes(uint64_t word) {
  return (((word & kLowSevenBits) + kLowSevenBits) | word) >> 7 & kLowBits;
}

// How many of the bytes are not 0.
inline long count_nonzero(const uint8_t* bytes, size_t count) {
  long counted = 0;
  size_t at = 0;
  // Each byte of the sum counts up to 255 words before it is added up.
  constexpr size_t kWordsPerSum = 255;
  while (count - at >= sizeof(uint64_t)) {
    uint64_t sums = 0;
    for (size_t words = 0; words < kWordsPerSum && count - at >= sizeof(uint64_t);
         ++words, at += sizeof(uint64_t)) {
      sums += nonzero_bytes(eight_pixels(bytes + at));
    }
    counted += static_cast<long>(sums * kLowBits >> 56);
  }
  for (; at < count; ++at) counted += bytes[at] != 0;
  return counted;
}

}  // namespace platform

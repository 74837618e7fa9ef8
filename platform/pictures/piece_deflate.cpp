#include "pictures/piece_deflate.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace platform {

namespace {

// zlib's smallest window, and how its default window (15 bits) and table
// (level 8) go together: a table of as many entries as the window has bytes.
constexpr int kSmallestWindowBits = 9;
constexpr int kWindowBitsOverMemoryLevel = 7;
constexpr size_t kOutBytes = 16384;

}  // namespace

// The fastest level: pictures of a PC screen are long runs that any level
// packs well. zlib clears its table at every start, 64 KB at its default
// size, which would be most of the work of a small part; a whole page keeps
// the window and table to a quarter of zlib's defaults.
PieceDeflate::PieceDeflate(size_t total_bytes) {
  int window_bits = kSmallestWindowBits;
  while (window_bits < MAX_WBITS && (size_t{1} << window_bits) < total_bytes) ++window_bits;
  const int memory_level = std::max(1, window_bits - kWindowBitsOverMemoryLevel);
  if (deflateInit2(&stream_, Z_BEST_SPEED, Z_DEFLATED, window_bits, memory_level,
                   Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("cannot compress a picture for the terminal");
  }
}

PieceDeflate::~PieceDeflate() { deflateEnd(&stream_); }

void PieceDeflate::add(const uint8_t* bytes, size_t count, bool last) {
  std::array<Bytef, kOutBytes> out;
  stream_.next_in = const_cast<Bytef*>(bytes);
  stream_.avail_in = static_cast<uInt>(count);
  int status = Z_OK;
  // A full output buffer may hold back more: deflate is asked again.
  do {
    stream_.next_out = out.data();
    stream_.avail_out = static_cast<uInt>(out.size());
    status = deflate(&stream_, last ? Z_FINISH : Z_NO_FLUSH);
    packed_.append(reinterpret_cast<const char*>(out.data()), out.size() - stream_.avail_out);
  } while (stream_.avail_out == 0 && status != Z_STREAM_END && status != Z_STREAM_ERROR);
  if (status == Z_STREAM_ERROR || (last && status != Z_STREAM_END))
    throw std::runtime_error("cannot compress a picture for the terminal");
}

}  // namespace platform

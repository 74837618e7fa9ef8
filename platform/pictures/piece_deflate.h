// zlib's fastest level for a picture sent to the terminal, fed a piece at a
// time: the compressed bytes are appended as they come, so no buffer of the
// whole page is made or cleared for a key.
#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

class PieceDeflate {
 public:
  // `total_bytes` is how much will be added: the window and the table of
  // repeats are made no larger than that.
  explicit PieceDeflate(size_t total_bytes);
  ~PieceDeflate();
  PieceDeflate(const PieceDeflate&) = delete;
  PieceDeflate& operator=(const PieceDeflate&) = delete;

  // The next piece; `last` ends the stream.
  void add(const uint8_t* bytes, size_t count, bool last);
  // The zlib stream, once the last piece is in.
  std::string& packed() { return packed_; }

 private:
  z_stream stream_{};
  std::string packed_;
};

}  // namespace platform

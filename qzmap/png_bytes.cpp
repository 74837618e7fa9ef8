#include "qzmap/png_bytes.h"

#include <cstdio>
#include <cstdlib>

#include "qzmap/failures.h"

namespace qzmap {

std::string png_bytes(const platform::PcColourImage& picture) {
  char* buffer = nullptr;
  size_t size = 0;
  std::FILE* memory = open_memstream(&buffer, &size);
  if (memory == nullptr) throw Failure("cannot make the PNG picture: out of memory");
  const bool written = platform::write_pc_colour_png(memory, picture);
  std::fclose(memory);
  std::string bytes(buffer, size);
  std::free(buffer);
  if (!written) throw Failure("cannot make the PNG picture");
  return bytes;
}

}  // namespace qzmap

// How a fuzz input becomes a map file in the current directory: the case of
// its name, and a content that is short, longer than the map, or longer with
// a hole before its tail; or no file at all.
//
// The first byte chooses; the rest is the content, or is repeated to fill
// the map's 22500 bytes and then follows them as the tail.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz_support {

struct MapFileInput {
  bool present = false;
  std::string name;     // as spelt on disk
  std::string content;  // the whole file as read, a hole as zero bytes
};

// The name is given in upper case.
MapFileInput write_map_file_input(std::string_view dos_name, const uint8_t* data, size_t size);

}  // namespace fuzz_support

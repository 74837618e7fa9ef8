// The tiles of a layer as Tiled stores them in its files: numbers separated
// by commas, or base64 of 32-bit little-endian numbers, uncompressed or
// compressed with zlib or gzip.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qzmap {

// Throw Failure saying what is wrong with the data.
std::vector<uint32_t> csv_tiles(std::string_view text);
// compression: "", "zlib" or "gzip"; any other is refused by name.
std::vector<uint32_t> base64_tiles(std::string_view text, const std::string& compression);

}  // namespace qzmap

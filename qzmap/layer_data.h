// The tiles of a layer as Tiled stores them in its files: numbers separated
// by commas, or base64 of 32-bit little-endian numbers, uncompressed or
// compressed with zlib or gzip.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "qzmap/tiled_map.h"

namespace qzmap {

// Throw Failure saying what is wrong with the data.
std::vector<uint32_t> csv_tiles(std::string_view text);
// compression: "", "zlib" or "gzip"; any other is refused by name.
std::vector<uint32_t> base64_tiles(std::string_view text, const std::string& compression);

// Adds the layer of that name with the tiles read by `read_tiles`; a Failure
// of theirs is told with the layer's name.
void add_layer(TiledMap& map, std::string name,
               const std::function<std::vector<uint32_t>()>& read_tiles);

}  // namespace qzmap

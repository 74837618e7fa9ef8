// Tiled's two file formats read into one TiledMap: TMX (XML) with pugixml,
// and the JSON format (.tmj, .json) with nlohmann-json.
#pragma once

#include <cstdint>
#include <string>

#include "qzmap/tiled_map.h"

namespace qzmap {

// folder: where tilesets kept in files of their own are looked for (the
// map's folder, ending with '/', or empty). Throw Failure saying what is
// wrong.
TiledMap read_tmx(const std::string& text, const std::string& folder);
TiledMap read_tmj(const std::string& text, const std::string& folder);

// A tileset file's text: TSX, or Tiled's JSON.
TiledTileset tsx_tileset(const std::string& text, uint32_t first_gid);
TiledTileset tsj_tileset(const std::string& text, uint32_t first_gid);

// The tileset file at the path, in either format (a map of one format may
// use a tileset of the other).
TiledTileset read_tileset(const std::string& path, uint32_t first_gid);

}  // namespace qzmap

// A map as the Tiled map editor saves it, as far as qzmap reads it back:
// its size, its tilesets with each tile's terrain code, and the tile layers
// that are shown, in the order they are drawn.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qzmap {

// The name of the tile property that holds a terrain code.
constexpr char kCodeProperty[] = "code";

struct TiledTileset {
  std::string name;
  uint32_t first_gid = 1;
  std::map<uint32_t, std::optional<long long>> codes;  // by tile id: the code property, if any
};

struct TiledLayer {
  std::string name;
  std::vector<uint32_t> gids;  // row after row; 0 is no tile
};

struct TiledMap {
  int width = 0;
  int height = 0;
  bool infinite = false;
  std::vector<TiledTileset> tilesets;
  std::vector<TiledLayer> layers;  // visible tile layers, the lowest first
};

}  // namespace qzmap

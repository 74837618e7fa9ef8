#include "qzmap/terrains.h"

#include "pc/colour_numbers.h"

namespace qzmap {

namespace {

using namespace platform::colours;

// clang-format off
constexpr Terrain kTerrains[] = {
  {grid::kWater,    "water",    '~', '~', kBlue},
  {grid::kLand,     "land",     '+', '+', kGreen},
  {grid::kMountain, "mountain", '^', '^', kBrown},
  {grid::kSwamp,    "swamp",    '=', '=', kLightBlue},
  // The tree-like yen sign; in ASCII the big map editor's key for forest.
  {grid::kForest,   "forest",   157, '&', kLightGreen},
  {grid::kNone,     "unset",    '.', '.', kBlue},
};
// clang-format on

}  // namespace

std::span<const Terrain> known_terrains() { return kTerrains; }

const Terrain* find_terrain(grid::TerrainCode code) {
  for (const Terrain& terrain : kTerrains) {
    if (terrain.code == code) return &terrain;
  }
  return nullptr;
}

int picture_colour(grid::TerrainCode code) {
  const Terrain* terrain = find_terrain(code);
  return terrain != nullptr ? terrain->picture_colour : kBlue;
}

bool is_land(grid::TerrainCode code) {
  return code == grid::kLand || code == grid::kForest || code == grid::kSwamp ||
         code == grid::kMountain;
}

std::string code_name(grid::TerrainCode code) {
  const Terrain* terrain = find_terrain(code);
  if (terrain != nullptr) return terrain->name;
  return "code " + std::to_string(static_cast<uint8_t>(code));
}

}  // namespace qzmap

namespace qzmap {

std::string json_terrain_name(grid::TerrainCode code) {
  const Terrain* terrain = find_terrain(code);
  return terrain != nullptr ? terrain->name : kUnknownName;
}

}  // namespace qzmap

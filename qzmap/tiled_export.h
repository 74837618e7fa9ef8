// The map for the Tiled map editor: a TMX map of 150 x 150 tiles with one
// tile layer in CSV, and a tileset of the terrains in their PC colours, each
// tile carrying its terrain code, so that the map comes back unchanged.
#pragma once

#include <string>
#include <vector>

#include "grid/terrain_grid.h"
#include "image/pc_colour_png.h"

namespace qzmap {

// The side of a tile in pixels.
constexpr int kTilePixels = 16;

// The codes the tileset holds, a tile each: the known terrains, then every
// other code the map holds.
std::vector<grid::TerrainCode> tileset_codes(const grid::TerrainGrid& map);

// The tileset's picture: the tiles side by side in the colours of the VGA
// view.
platform::PcColourImage tileset_picture(const std::vector<grid::TerrainCode>& codes);

// The TMX text; image_name is the tileset picture's file, beside the map.
std::string tmx_text(const grid::TerrainGrid& map, const std::vector<grid::TerrainCode>& codes,
                     const std::string& image_name);

}  // namespace qzmap

// The terrain codes qzmap knows: their names, the character the text view
// writes for them and the colour the pictures paint them in.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "grid/terrain_grid.h"

namespace qzmap {

struct Terrain {
  grid::TerrainCode code;
  const char* name;
  uint8_t glyph;       // code page 437
  char ascii_glyph;    // where no UTF-8 can be written
  int picture_colour;  // PC colour number
};

// Water, land, mountain, swamp, forest, unset: the order of every report.
std::span<const Terrain> known_terrains();
// Nothing for a code the programs never write.
const Terrain* find_terrain(grid::TerrainCode code);

// As the VGA view paints it: a real terrain in its own colour, an unset or
// unknown cell in the blue of the water drawn beneath every cell.
int picture_colour(grid::TerrainCode code);

// Land masses are joined from these: land, forest, swamp, mountain.
bool is_land(grid::TerrainCode code);

// What the reports call the codes the programs never write.
constexpr char kUnknownName[] = "unknown";

// The terrain's name, or "code N" for an unknown one.
std::string code_name(grid::TerrainCode code);
// The terrain's name, or "unknown".
std::string json_terrain_name(grid::TerrainCode code);

}  // namespace qzmap

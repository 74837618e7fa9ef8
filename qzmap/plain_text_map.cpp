#include "qzmap/plain_text_map.h"

#include "pc/cp437.h"
#include "qzmap/terrains.h"

namespace qzmap {

std::string plain_text_map(const grid::TerrainGrid& map) {
  std::string text;
  for (int row = 0; row < grid::kMapRows; ++row) {
    for (int column = 0; column < grid::kMapColumns; ++column) {
      const Terrain* terrain = find_terrain(map.at(row, column));
      text += terrain != nullptr ? platform::cp437_to_utf8(terrain->glyph) : " ";
    }
    text += '\n';
  }
  std::string legend;
  for (const Terrain& terrain : known_terrains()) {
    if (!legend.empty()) legend += "  ";
    legend += platform::cp437_to_utf8(terrain.glyph);
    legend += " ";
    legend += terrain.name;
  }
  return text + legend + "\n";
}

}  // namespace qzmap

#include "qzmap/plain_text_map.h"

#include "pc/cp437.h"
#include "qzmap/shrunk_map.h"
#include "qzmap/terrains.h"

namespace qzmap {

namespace {

constexpr uint8_t kBlank = ' ';

uint8_t glyph_of(grid::TerrainCode code) {
  const Terrain* terrain = find_terrain(code);
  return terrain != nullptr ? terrain->glyph : kBlank;
}

std::string written(uint8_t glyph, bool utf8) {
  if (utf8) return std::string(platform::cp437_to_utf8(glyph));
  for (const Terrain& terrain : known_terrains()) {
    if (terrain.glyph == glyph) return std::string(1, terrain.ascii_glyph);
  }
  return std::string(1, static_cast<char>(glyph));
}

}  // namespace

std::string plain_text_map(const grid::TerrainGrid& map, int side, bool utf8, int legend_columns) {
  const ShrunkMap shrunk = shrink_map_by(map, side, glyph_of);
  std::string text;
  for (int y = 0; y < shrunk.height; ++y) {
    for (int x = 0; x < shrunk.width; ++x)
      text += written(static_cast<uint8_t>(shrunk.at(x, y)), utf8);
    text += '\n';
  }
  std::string legend;
  int width = 0;
  for (const Terrain& terrain : known_terrains()) {
    const std::string name = terrain.name;
    const int piece_width = (width == 0 ? 0 : 2) + 2 + static_cast<int>(name.size());
    if (width + piece_width > legend_columns) break;
    if (width != 0) legend += "  ";
    legend += written(terrain.glyph, utf8) + " " + name;
    width += piece_width;
  }
  return text + legend + "\n";
}

}  // namespace qzmap

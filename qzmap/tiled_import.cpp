#include "qzmap/tiled_import.h"

#include "qzmap/failures.h"
#include "qzmap/map_input.h"
#include "qzmap/printable.h"
#include "qzmap/tiled_readers.h"

namespace qzmap {

namespace {

// Tiled keeps a tile's flips and rotation in the top bits of its number.
constexpr uint32_t kFlipBits = 0xF0000000;
constexpr size_t kMostTilesetBytes = size_t{64} << 20;
constexpr long long kLargestCode = 255;

enum class Format { tmx, tmj };

Format format_of(const std::string& text) {
  size_t at = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;  // a byte order mark
  while (at < text.size() &&
         (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r'))
    ++at;
  if (at < text.size() && text[at] == '<') return Format::tmx;
  if (at < text.size() && text[at] == '{') return Format::tmj;
  throw Failure("it is not a Tiled map: neither TMX nor JSON");
}

std::string where(int cell) {
  return "the tile at row " + std::to_string(cell / grid::kMapColumns) + ", column " +
         std::to_string(cell % grid::kMapColumns);
}

const TiledTileset* tileset_of(const TiledMap& map, uint32_t gid) {
  const TiledTileset* found = nullptr;
  for (const TiledTileset& tileset : map.tilesets) {
    if (tileset.first_gid <= gid && (found == nullptr || tileset.first_gid > found->first_gid))
      found = &tileset;
  }
  return found;
}

grid::TerrainCode code_of(const TiledMap& map, uint32_t gid, int cell) {
  const TiledTileset* tileset = tileset_of(map, gid);
  if (tileset == nullptr)
    throw Failure(where(cell) + " (number " + std::to_string(gid) + ") is of no tileset");
  const uint32_t id = gid - tileset->first_gid;
  const std::string tile = "tile " + std::to_string(id) + " of tileset " + printable(tileset->name);
  const auto found = tileset->codes.find(id);
  if (found == tileset->codes.end() || !found->second)
    throw Failure(where(cell) + " (" + tile + ") has no terrain code: give it the int property \"" +
                  kCodeProperty + "\"");
  // NOLINTNEXTLINE(bugprone-unchecked-optional-access): checked just above.
  const long long code = *found->second;
  if (code < 0 || code > kLargestCode)
    throw Failure(where(cell) + " (" + tile + ") has the terrain code " + std::to_string(code) +
                  "; codes are 0 to 255");
  return static_cast<grid::TerrainCode>(static_cast<uint8_t>(code));
}

}  // namespace

TiledTileset read_tileset(const std::string& path, uint32_t first_gid) {
  const std::string text = read_whole_input(path, kMostTilesetBytes);
  try {
    return format_of(text) == Format::tmx ? tsx_tileset(text, first_gid)
                                          : tsj_tileset(text, first_gid);
  } catch (const Failure& failure) {
    throw Failure(printable(path) + ": " + failure.what());
  }
}

grid::TerrainGrid import_tiled(const std::string& text, const std::string& folder) {
  const TiledMap map =
      format_of(text) == Format::tmx ? read_tmx(text, folder) : read_tmj(text, folder);
  if (map.infinite) throw Failure("it is an infinite map; qzmap reads maps of 150 x 150 tiles");
  if (map.width != grid::kMapColumns || map.height != grid::kMapRows)
    throw Failure("the map is " + std::to_string(map.width) + " x " + std::to_string(map.height) +
                  " tiles, not 150 x 150");
  if (map.layers.empty()) throw Failure("it has no tile layer that is shown");
  for (const TiledLayer& layer : map.layers) {
    if (layer.gids.size() != static_cast<size_t>(grid::kMapCells))
      throw Failure("layer " + printable(layer.name) + " holds " +
                    std::to_string(layer.gids.size()) + " tiles, not 22500");
  }
  grid::TerrainGrid terrain;
  for (int cell = 0; cell < grid::kMapCells; ++cell) {
    // The tile on top is the one seen.
    uint32_t gid = 0;
    for (auto layer = map.layers.rbegin(); layer != map.layers.rend() && gid == 0; ++layer)
      gid = layer->gids[static_cast<size_t>(cell)] & ~kFlipBits;
    if (gid == 0) throw Failure(where(cell) + " is empty in every layer");
    terrain.cells[static_cast<size_t>(cell)] = code_of(map, gid, cell);
  }
  return terrain;
}

}  // namespace qzmap

#include <charconv>
#include <cstring>
#include <pugixml.hpp>

#include "qzmap/failures.h"
#include "qzmap/layer_data.h"
#include "qzmap/printable.h"
#include "qzmap/tiled_readers.h"

namespace qzmap {

namespace {

std::optional<long long> code_property(const pugi::xml_node& tile) {
  for (const pugi::xml_node property : tile.child("properties").children("property")) {
    if (std::strcmp(property.attribute("name").as_string(), kCodeProperty) != 0) continue;
    const std::string value = property.attribute("value").as_string();
    long long code = 0;
    const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), code);
    if (error == std::errc() && stop == value.data() + value.size() && !value.empty()) return code;
    throw Failure("tile " + std::to_string(tile.attribute("id").as_uint()) +
                  " has the terrain code " + printable(value) + ", which is not a number");
  }
  return std::nullopt;
}

TiledTileset tileset_of(const pugi::xml_node& node, uint32_t first_gid) {
  TiledTileset tileset;
  tileset.name = node.attribute("name").as_string();
  tileset.first_gid = first_gid;
  for (const pugi::xml_node tile : node.children("tile"))
    tileset.codes[tile.attribute("id").as_uint()] = code_property(tile);
  return tileset;
}

pugi::xml_document parsed(const std::string& text, const char* what) {
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
  if (!result)
    throw Failure(std::string(what) + " is not XML: " + result.description() + " at byte " +
                  std::to_string(result.offset));
  return document;
}

std::vector<uint32_t> layer_tiles(const pugi::xml_node& layer) {
  const pugi::xml_node data = layer.child("data");
  if (data.child("chunk")) throw Failure("it is an infinite map");
  const std::string encoding = data.attribute("encoding").as_string();
  if (encoding == "csv") return csv_tiles(data.child_value());
  if (encoding == "base64")
    return base64_tiles(data.child_value(), data.attribute("compression").as_string());
  if (!encoding.empty())
    throw Failure("the layer data is in the encoding " + printable(encoding) +
                  ", which qzmap cannot read (it reads csv and base64)");
  std::vector<uint32_t> tiles;
  for (const pugi::xml_node tile : data.children("tile"))
    tiles.push_back(tile.attribute("gid").as_uint());
  return tiles;
}

// Tile layers in the order they are drawn, inside groups too; what is
// hidden is not drawn and not read.
void take_layers(const pugi::xml_node& parent, TiledMap& map) {
  for (const pugi::xml_node node : parent.children()) {
    if (!node.attribute("visible").as_bool(true)) continue;
    if (std::strcmp(node.name(), "group") == 0) take_layers(node, map);
    if (std::strcmp(node.name(), "layer") != 0) continue;
    add_layer(map, node.attribute("name").as_string(), [&] { return layer_tiles(node); });
  }
}

}  // namespace

TiledTileset tsx_tileset(const std::string& text, uint32_t first_gid) {
  const pugi::xml_document document = parsed(text, "the tileset");
  const pugi::xml_node root = document.child("tileset");
  if (!root) throw Failure("the tileset is not a Tiled tileset: it has no <tileset> element");
  return tileset_of(root, first_gid);
}

TiledMap read_tmx(const std::string& text, const std::string& folder) {
  const pugi::xml_document document = parsed(text, "it");
  const pugi::xml_node root = document.child("map");
  if (!root) throw Failure("it is not a Tiled map: it has no <map> element");
  TiledMap map;
  map.width = root.attribute("width").as_int();
  map.height = root.attribute("height").as_int();
  map.infinite = root.attribute("infinite").as_bool(false);
  for (const pugi::xml_node node : root.children("tileset")) {
    const uint32_t first_gid = node.attribute("firstgid").as_uint(1);
    const pugi::xml_attribute source = node.attribute("source");
    map.tilesets.push_back(source ? read_tileset(folder + source.as_string(), first_gid)
                                  : tileset_of(node, first_gid));
  }
  if (!map.infinite) take_layers(root, map);
  return map;
}

}  // namespace qzmap

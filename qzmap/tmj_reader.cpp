#include <charconv>
#include <nlohmann/json.hpp>

#include "qzmap/failures.h"
#include "qzmap/layer_data.h"
#include "qzmap/printable.h"
#include "qzmap/tiled_readers.h"

namespace qzmap {

namespace {

using Json = nlohmann::json;

std::string text_of(const Json& object, const char* key) {
  const auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : "";
}

std::optional<long long> code_property(const Json& tile) {
  const auto properties = tile.find("properties");
  if (properties == tile.end() || !properties->is_array()) return std::nullopt;
  for (const Json& property : *properties) {
    if (text_of(property, "name") != kCodeProperty) continue;
    const Json& value = property.value("value", Json());
    if (value.is_number_integer()) return value.get<long long>();
    // A property added as a string in Tiled holds the number as text.
    if (value.is_string()) {
      const std::string text = value.get<std::string>();
      long long code = 0;
      const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), code);
      if (error == std::errc() && stop == text.data() + text.size() && !text.empty()) return code;
    }
    throw Failure("tile " + std::to_string(tile.value("id", 0)) + " has the terrain code " +
                  printable(value.dump()) + ", which is not a whole number");
  }
  return std::nullopt;
}

TiledTileset tileset_of(const Json& object, uint32_t first_gid) {
  TiledTileset tileset;
  tileset.name = text_of(object, "name");
  tileset.first_gid = first_gid;
  const auto tiles = object.find("tiles");
  if (tiles != object.end() && tiles->is_array()) {
    for (const Json& tile : *tiles) tileset.codes[tile.value("id", 0u)] = code_property(tile);
  }
  return tileset;
}

Json parsed(const std::string& text, const char* what) {
  try {
    return Json::parse(text);
  } catch (const Json::parse_error& error) {
    throw Failure(std::string(what) + " is not JSON: byte " + std::to_string(error.byte) +
                  " is wrong");
  }
}

std::vector<uint32_t> layer_tiles(const Json& layer) {
  if (layer.contains("chunks")) throw Failure("it is an infinite map");
  const auto data = layer.find("data");
  if (data == layer.end()) throw Failure("it has no data");
  if (data->is_string()) {
    const std::string encoding = text_of(layer, "encoding");
    if (encoding != "base64")
      throw Failure("the layer data is in the encoding " + printable(encoding) +
                    ", which qzmap cannot read (it reads csv and base64)");
    return base64_tiles(data->get<std::string>(), text_of(layer, "compression"));
  }
  if (!data->is_array()) throw Failure("its data is neither a list nor a string");
  std::vector<uint32_t> tiles;
  tiles.reserve(data->size());
  for (const Json& gid : *data) {
    if (!gid.is_number_unsigned())
      throw Failure("the layer data holds " + printable(gid.dump()) +
                    " where a tile number belongs");
    tiles.push_back(gid.get<uint32_t>());
  }
  return tiles;
}

void take_layers(const Json& parent, TiledMap& map) {
  const auto layers = parent.find("layers");
  if (layers == parent.end() || !layers->is_array()) return;
  for (const Json& node : *layers) {
    if (!node.is_object() || !node.value("visible", true)) continue;
    const std::string type = text_of(node, "type");
    if (type == "group") take_layers(node, map);
    if (type != "tilelayer") continue;
    add_layer(map, text_of(node, "name"), [&] { return layer_tiles(node); });
  }
}

}  // namespace

TiledTileset tsj_tileset(const std::string& text, uint32_t first_gid) {
  const Json object = parsed(text, "the tileset");
  if (!object.is_object() || text_of(object, "type") != "tileset")
    throw Failure("the tileset is not a Tiled tileset: it has no \"type\": \"tileset\"");
  try {
    return tileset_of(object, first_gid);
  } catch (const Json::exception& error) {
    throw Failure(std::string("the tileset is not one as qzmap knows them: ") + error.what());
  }
}

TiledMap read_tmj(const std::string& text, const std::string& folder) {
  const Json root = parsed(text, "it");
  if (!root.is_object() || text_of(root, "type") != "map")
    throw Failure("it is not a Tiled map: it has no \"type\": \"map\"");
  TiledMap map;
  try {
    map.width = root.value("width", 0);
    map.height = root.value("height", 0);
    map.infinite = root.value("infinite", false);
    const auto tilesets = root.find("tilesets");
    if (tilesets != root.end() && tilesets->is_array()) {
      for (const Json& tileset : *tilesets) {
        const uint32_t first_gid = tileset.value("firstgid", 1u);
        const std::string source = text_of(tileset, "source");
        map.tilesets.push_back(source.empty() ? tileset_of(tileset, first_gid)
                                              : read_tileset(folder + source, first_gid));
      }
    }
    if (!map.infinite) take_layers(root, map);
  } catch (const Json::exception& error) {
    throw Failure(std::string("it is not a Tiled map as qzmap knows them: ") + error.what());
  }
  return map;
}

}  // namespace qzmap

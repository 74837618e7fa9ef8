#include "qzmap/tiled_export.h"

#include <algorithm>
#include <array>
#include <pugixml.hpp>
#include <sstream>

#include "qzmap/terrains.h"
#include "qzmap/tiled_map.h"

namespace qzmap {

namespace {

constexpr char kLayerName[] = "terrain";
constexpr char kTilesetName[] = "terrains";
constexpr unsigned kFirstGid = 1;

int code_number(grid::TerrainCode code) { return static_cast<uint8_t>(code); }

// The map's tiles as Tiled writes CSV: a row a line.
std::string csv_rows(const grid::TerrainGrid& map, const std::vector<grid::TerrainCode>& codes) {
  std::array<unsigned, 256> gid_of{};
  for (size_t tile = 0; tile < codes.size(); ++tile)
    gid_of[static_cast<size_t>(code_number(codes[tile]))] = kFirstGid + static_cast<unsigned>(tile);
  std::string csv = "\n";
  for (int row = 0; row < grid::kMapRows; ++row) {
    for (int column = 0; column < grid::kMapColumns; ++column) {
      csv += std::to_string(gid_of[static_cast<size_t>(code_number(map.at(row, column)))]);
      if (row + 1 < grid::kMapRows || column + 1 < grid::kMapColumns) csv += ',';
    }
    csv += '\n';
  }
  return csv;
}

void add_property(pugi::xml_node properties, const char* name, const char* type,
                  const std::string& value) {
  pugi::xml_node property = properties.append_child("property");
  property.append_attribute("name") = name;
  if (type != nullptr) property.append_attribute("type") = type;
  property.append_attribute("value") = value.c_str();
}

}  // namespace

std::vector<grid::TerrainCode> tileset_codes(const grid::TerrainGrid& map) {
  std::vector<grid::TerrainCode> codes;
  for (const Terrain& terrain : known_terrains()) codes.push_back(terrain.code);
  std::array<bool, 256> present{};
  for (const grid::TerrainCode code : map.cells)
    present[static_cast<size_t>(code_number(code))] = true;
  for (int code = 0; code < 256; ++code) {
    const auto terrain_code = static_cast<grid::TerrainCode>(static_cast<uint8_t>(code));
    if (present[static_cast<size_t>(code)] && find_terrain(terrain_code) == nullptr)
      codes.push_back(terrain_code);
  }
  return codes;
}

platform::PcColourImage tileset_picture(const std::vector<grid::TerrainCode>& codes) {
  platform::PcColourImage picture(kTilePixels * static_cast<int>(codes.size()), kTilePixels);
  for (size_t tile = 0; tile < codes.size(); ++tile) {
    const auto colour = static_cast<uint8_t>(picture_colour(codes[tile]));
    const int left = kTilePixels * static_cast<int>(tile);
    for (int y = 0; y < kTilePixels; ++y) {
      for (int x = left; x < left + kTilePixels; ++x) picture.set(x, y, colour);
    }
  }
  return picture;
}

std::string tmx_text(const grid::TerrainGrid& map, const std::vector<grid::TerrainCode>& codes,
                     const std::string& image_name) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";

  pugi::xml_node root = document.append_child("map");
  root.append_attribute("version") = "1.8";
  root.append_attribute("orientation") = "orthogonal";
  root.append_attribute("renderorder") = "right-down";
  root.append_attribute("width") = grid::kMapColumns;
  root.append_attribute("height") = grid::kMapRows;
  root.append_attribute("tilewidth") = kTilePixels;
  root.append_attribute("tileheight") = kTilePixels;
  root.append_attribute("infinite") = 0;
  root.append_attribute("nextlayerid") = 2;
  root.append_attribute("nextobjectid") = 1;

  pugi::xml_node tileset = root.append_child("tileset");
  tileset.append_attribute("firstgid") = kFirstGid;
  tileset.append_attribute("name") = kTilesetName;
  tileset.append_attribute("tilewidth") = kTilePixels;
  tileset.append_attribute("tileheight") = kTilePixels;
  tileset.append_attribute("tilecount") = codes.size();
  tileset.append_attribute("columns") = codes.size();
  pugi::xml_node image = tileset.append_child("image");
  image.append_attribute("source") = image_name.c_str();
  image.append_attribute("width") = kTilePixels * static_cast<int>(codes.size());
  image.append_attribute("height") = kTilePixels;
  for (size_t tile = 0; tile < codes.size(); ++tile) {
    pugi::xml_node element = tileset.append_child("tile");
    element.append_attribute("id") = tile;
    pugi::xml_node properties = element.append_child("properties");
    add_property(properties, kCodeProperty, "int", std::to_string(code_number(codes[tile])));
    add_property(properties, "terrain", nullptr, json_terrain_name(codes[tile]));
  }

  pugi::xml_node layer = root.append_child("layer");
  layer.append_attribute("id") = 1;
  layer.append_attribute("name") = kLayerName;
  layer.append_attribute("width") = grid::kMapColumns;
  layer.append_attribute("height") = grid::kMapRows;
  pugi::xml_node data = layer.append_child("data");
  data.append_attribute("encoding") = "csv";
  data.append_child(pugi::node_pcdata).set_value(csv_rows(map, codes).c_str());

  std::ostringstream text;
  document.save(text, " ", pugi::format_default, pugi::encoding_utf8);
  return text.str();
}

}  // namespace qzmap

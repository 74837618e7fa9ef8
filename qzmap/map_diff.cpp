#include "qzmap/map_diff.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "qzmap/json_version.h"
#include "qzmap/terrains.h"

namespace qzmap {

namespace {

// Unknown codes by their byte, whether the code type is signed or not.
int code_order(grid::TerrainCode code) { return static_cast<uint8_t>(code); }

// "from" and "to" as the JSON names them: a name and the code.
std::string terrains_json(grid::TerrainCode from, grid::TerrainCode to) {
  return "\"from\": \"" + json_terrain_name(from) +
         "\", \"from_code\": " + std::to_string(code_order(from)) + ", \"to\": \"" +
         json_terrain_name(to) + "\", \"to_code\": " + std::to_string(code_order(to));
}

}  // namespace

MapDiff map_diff(const grid::TerrainGrid& before, const grid::TerrainGrid& after) {
  MapDiff diff;
  std::map<std::pair<int, int>, int> counts;
  for (int cell = 0; cell < grid::kMapCells; ++cell) {
    const grid::TerrainCode from = before.cells[static_cast<size_t>(cell)];
    const grid::TerrainCode to = after.cells[static_cast<size_t>(cell)];
    if (from == to) continue;
    diff.cells.push_back(cell);
    ++counts[{code_order(from), code_order(to)}];
  }
  for (const auto& [codes, cells] : counts) {
    diff.changes.push_back({static_cast<grid::TerrainCode>(codes.first),
                            static_cast<grid::TerrainCode>(codes.second), cells});
  }
  // Stable, so equal counts keep the map's order of from, then to.
  std::stable_sort(diff.changes.begin(), diff.changes.end(),
                   [](const Change& a, const Change& b) { return a.cells > b.cells; });
  return diff;
}

std::string diff_text(const MapDiff& diff) {
  char line[128];
  std::snprintf(line, sizeof line, "cells that differ: %zu of %d\n", diff.cells.size(),
                grid::kMapCells);
  std::string text = line;
  if (diff.changes.empty()) return text;
  std::snprintf(line, sizeof line, "\n%-10s %-10s %6s\n", "from", "to", "cells");
  text += line;
  for (const Change& change : diff.changes) {
    std::snprintf(line, sizeof line, "%-10s %-10s %6d\n", code_name(change.from).c_str(),
                  code_name(change.to).c_str(), change.cells);
    text += line;
  }
  return text;
}

}  // namespace qzmap

namespace qzmap {

std::string diff_json(const MapDiff& diff, const grid::TerrainGrid& before,
                      const grid::TerrainGrid& after) {
  std::string json = "{\n  \"version\": " + std::to_string(kJsonVersion) +
                     ",\n  \"cells\": " + std::to_string(grid::kMapCells) +
                     ",\n  \"differing\": " + std::to_string(diff.cells.size()) +
                     ",\n  \"changes\": [";
  for (size_t at = 0; at < diff.changes.size(); ++at) {
    const Change& change = diff.changes[at];
    json += at == 0 ? "\n" : ",\n";
    json += "    {" + terrains_json(change.from, change.to) +
            ", \"cells\": " + std::to_string(change.cells) + "}";
  }
  json += diff.changes.empty() ? "],\n" : "\n  ],\n";
  json += "  \"changed_cells\": [";
  for (size_t at = 0; at < diff.cells.size(); ++at) {
    const auto cell = static_cast<size_t>(diff.cells[at]);
    json += at == 0 ? "\n" : ",\n";
    json += "    {\"row\": " + std::to_string(diff.cells[at] / grid::kMapColumns) +
            ", \"column\": " + std::to_string(diff.cells[at] % grid::kMapColumns) + ", " +
            terrains_json(before.cells[cell], after.cells[cell]) + "}";
  }
  json += diff.cells.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return json;
}

}  // namespace qzmap

#include "qzmap/stats_report.h"

#include <cstdio>

#include "qzmap/json_version.h"
#include "qzmap/terrains.h"

namespace qzmap {

namespace {

double per_cent(int cells) { return 100.0 * cells / grid::kMapCells; }

std::string formatted(const char* format, auto... values) {
  char line[128];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

std::string terrain_line(const char* name, int cells) {
  return formatted("%-10s %6d %8.1f\n", name, cells, per_cent(cells));
}

std::string regions_text(const char* what, const Regions& regions) {
  std::string text = formatted("%s: %d\n", what, regions.count);
  if (regions.largest.empty()) return text;
  text += "  largest:";
  for (int size : regions.largest) text += " " + std::to_string(size);
  return text + "\n";
}

std::string terrain_json(const char* name, int cells) {
  return formatted("    \"%s\": {\"cells\": %d, \"percent\": %.2f}", name, cells, per_cent(cells));
}

std::string regions_json(const char* key, const Regions& regions) {
  std::string json = formatted("  \"%s\": {\"count\": %d, \"largest\": [", key, regions.count);
  for (size_t at = 0; at < regions.largest.size(); ++at) {
    if (at != 0) json += ", ";
    json += std::to_string(regions.largest[at]);
  }
  return json + "]}";
}

}  // namespace

std::string stats_text(const MapStats& stats) {
  std::string text = formatted("%-10s %6s %8s\n", "terrain", "cells", "per cent");
  const auto terrains = known_terrains();
  for (size_t at = 0; at < terrains.size(); ++at)
    text += terrain_line(terrains[at].name, stats.terrain_cells[at]);
  text += terrain_line(kUnknownName, stats.unknown_cells);
  text += "\n";
  text += regions_text("land masses", stats.land_masses);
  text += regions_text("bodies of water", stats.water_bodies);
  return text;
}

std::string stats_json(const MapStats& stats) {
  std::string json = formatted("{\n  \"version\": %d,\n  \"cells\": %d,\n  \"terrain\": {\n",
                               kJsonVersion, grid::kMapCells);
  const auto terrains = known_terrains();
  for (size_t at = 0; at < terrains.size(); ++at)
    json += terrain_json(terrains[at].name, stats.terrain_cells[at]) + ",\n";
  json += terrain_json(kUnknownName, stats.unknown_cells) + "\n  },\n";
  json += regions_json("land_masses", stats.land_masses) + ",\n";
  json += regions_json("water_bodies", stats.water_bodies) + "\n}\n";
  return json;
}

}  // namespace qzmap

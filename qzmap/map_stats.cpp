#include "qzmap/map_stats.h"

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

#include "qzmap/terrains.h"

namespace qzmap {

namespace {

constexpr size_t kLargestShown = 10;

enum class Kind : uint8_t { other, land, water };

Kind kind_of(grid::TerrainCode code) {
  if (code == grid::kWater) return Kind::water;
  return is_land(code) ? Kind::land : Kind::other;
}

// The four cells beside a cell, across the edges where the map wraps.
std::array<int, 4> neighbours(int cell) {
  const int column = cell % grid::kMapColumns;
  const int up = cell >= grid::kMapColumns ? cell - grid::kMapColumns
                                           : cell + grid::kMapCells - grid::kMapColumns;
  const int down = cell + grid::kMapColumns < grid::kMapCells
                       ? cell + grid::kMapColumns
                       : cell + grid::kMapColumns - grid::kMapCells;
  const int left = column > 0 ? cell - 1 : cell + grid::kMapColumns - 1;
  const int right = column + 1 < grid::kMapColumns ? cell + 1 : cell - grid::kMapColumns + 1;
  return {up, down, left, right};
}

Regions largest_of(std::vector<int> sizes) {
  Regions found;
  found.count = static_cast<int>(sizes.size());
  const auto shown = static_cast<long>(std::min(sizes.size(), kLargestShown));
  std::partial_sort(sizes.begin(), sizes.begin() + shown, sizes.end(), std::greater<>());
  found.largest.assign(sizes.begin(), sizes.begin() + shown);
  return found;
}

}  // namespace

MapStats map_stats(const grid::TerrainGrid& map) {
  MapStats stats;
  const auto terrains = known_terrains();
  stats.terrain_cells.assign(terrains.size(), 0);
  std::array<Kind, grid::kMapCells> kinds;
  for (size_t cell = 0; cell < kinds.size(); ++cell) {
    const grid::TerrainCode code = map.cells[cell];
    kinds[cell] = kind_of(code);
    const Terrain* terrain = find_terrain(code);
    if (terrain == nullptr) {
      ++stats.unknown_cells;
    } else {
      ++stats.terrain_cells[static_cast<size_t>(terrain - terrains.data())];
    }
  }

  // One flood fill a region; a filled cell becomes `other`, so it is not
  // taken again.
  std::vector<int> land_sizes;
  std::vector<int> water_sizes;
  std::array<int, grid::kMapCells> pending;
  for (int start = 0; start < grid::kMapCells; ++start) {
    const Kind kind = kinds[static_cast<size_t>(start)];
    if (kind == Kind::other) continue;
    int size = 0;
    int waiting = 0;
    pending[static_cast<size_t>(waiting++)] = start;
    kinds[static_cast<size_t>(start)] = Kind::other;
    while (waiting > 0) {
      const int cell = pending[static_cast<size_t>(--waiting)];
      ++size;
      for (int next : neighbours(cell)) {
        if (kinds[static_cast<size_t>(next)] != kind) continue;
        kinds[static_cast<size_t>(next)] = Kind::other;
        pending[static_cast<size_t>(waiting++)] = next;
      }
    }
    (kind == Kind::land ? land_sizes : water_sizes).push_back(size);
  }
  stats.land_masses = largest_of(std::move(land_sizes));
  stats.water_bodies = largest_of(std::move(water_sizes));
  return stats;
}

}  // namespace qzmap

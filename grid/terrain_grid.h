// The world map: 150 x 150 terrain cells, one byte each, row after row.
// The same layout is the whole content of the map files.
#pragma once

#include <array>
#include <cstdint>

namespace grid {

// Small positive codes; the codes of real terrains double as the colour in
// which every view paints the cell.
using TerrainCode = int8_t;

constexpr TerrainCode kNone = 0;  // not yet set
constexpr TerrainCode kWater = 1;
constexpr TerrainCode kLand = 2;
constexpr TerrainCode kMountain = 6;
constexpr TerrainCode kSwamp = 9;
constexpr TerrainCode kForest = 10;

constexpr int kMapRows = 150;
constexpr int kMapColumns = 150;
constexpr int kMapCells = kMapRows * kMapColumns;  // 22500 bytes

struct TerrainGrid {
  std::array<TerrainCode, kMapCells> cells{};

  TerrainCode& at(int row, int column) { return cells[row * kMapColumns + column]; }
  TerrainCode at(int row, int column) const { return cells[row * kMapColumns + column]; }
};

}  // namespace grid

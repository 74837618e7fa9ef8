// The world map: 150 x 150 terrain cells, one byte each, row after row.
// The same layout is the whole content of the map files. Both programs keep
// their map in this one type: the generator counts rows and columns from 0,
// the sysop editor reaches it through its own 1-based view.
#pragma once

#include <array>
#include <cstdint>

namespace grid {

// One cell: the file's byte, copied unchanged both ways, whatever its value.
// The generator holds it signed, as it always did; every code it writes is
// small and positive, and the editor reads the same byte back as 0 to 255.
// The codes of real terrains double as the colour in which every view paints
// the cell.
using TerrainCode = int8_t;

constexpr TerrainCode kNone = 0;  // not yet set
constexpr TerrainCode kWater = 1;
constexpr TerrainCode kLand = 2;
constexpr TerrainCode kMountain = 6;
constexpr TerrainCode kSwamp = 9;
constexpr TerrainCode kForest = 10;

constexpr int kMapSide = 150;  // the map is square
constexpr int kMapRows = kMapSide;
constexpr int kMapColumns = kMapSide;
constexpr int kMapCells = kMapRows * kMapColumns;  // 22500 bytes

struct TerrainGrid {
  std::array<TerrainCode, kMapCells> cells{};

  // Row and column from 0.
  TerrainCode& at(int row, int column) { return cells[row * kMapColumns + column]; }
  TerrainCode at(int row, int column) const { return cells[row * kMapColumns + column]; }
};

}  // namespace grid

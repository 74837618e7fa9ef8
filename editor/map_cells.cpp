#include "editor/map_cells.h"

#include "dos/ega_screen.h"
#include "editor/globals.h"
#include "grid/terrain_grid.h"

namespace qzedit {

namespace {

// The grid's cell of a wrapped 1-based position.
grid::TerrainCode& Cell(int row, int col) {
  return state.map.at(WrapCoord(row) - 1, WrapCoord(col) - 1);
}

}  // namespace

void AllocateGrid(uint8_t code) { state.map.cells.fill(static_cast<grid::TerrainCode>(code)); }

int WrapCoord(int v) {
  if (v < 1) return v + grid::kMapSide;
  if (v > grid::kMapSide) return v - grid::kMapSide;
  return v;
}

uint8_t CellCode(int row, int col) { return static_cast<uint8_t>(Cell(row, col)); }

// A file may hold codes of 16 and more; the colour is their low four bits.
void PlotCell(int row, int col, int code) {
  const int r = WrapCoord(row);
  const int c = WrapCoord(col);
  const int colour = code & 15;
  ega::pset(2 * c - 1, r, colour);
  ega::pset(2 * c, r, colour);
}

void SetCell(int row, int col, int code) {
  Cell(row, col) = static_cast<grid::TerrainCode>(code);
  PlotCell(row, col, code);
}

}  // namespace qzedit

#include "editor/map_grid.h"

#include "dos/ega_screen.h"
#include "editor/globals.h"

namespace qzedit {

void AllocateGrid(uint8_t code) {
  for (int row = 1; row <= kMapSide; ++row) {
    state.map.rows[row].assign(kMapSide, static_cast<char>(code));
  }
}

int WrapCoord(int v) {
  if (v < 1) return v + kMapSide;
  if (v > kMapSide) return v - kMapSide;
  return v;
}

uint8_t CellCode(int row, int col) { return state.map.code(WrapCoord(row), WrapCoord(col)); }

// A file may hold codes of 16 and more; the colour is their low four bits.
void PlotCell(int row, int col, int code) {
  const int r = WrapCoord(row);
  const int c = WrapCoord(col);
  const int colour = code & 15;
  ega::pset(2 * c - 1, r, colour);
  ega::pset(2 * c, r, colour);
}

void SetCell(int row, int col, int code) {
  state.map.rows[WrapCoord(row)][WrapCoord(col) - 1] = static_cast<char>(code);
  PlotCell(row, col, code);
}

}  // namespace qzedit

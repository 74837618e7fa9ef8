// The big map editor's TerrainGrid and the cell operations every part of the
// editor changes it through. Rows and columns count from 1; the map is a
// torus, so coordinates a little outside 1..150 wrap.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qzedit {

constexpr int kMapSide = 150;

// Row r (1-150) is a 150-byte string; byte c (1-based) is the code of column c.
struct MapGrid {
  std::array<std::string, kMapSide + 1> rows;  // rows[0] is not used

  uint8_t code(int row, int column) const { return static_cast<uint8_t>(rows[row][column - 1]); }
};

// Every row 150 bytes of one code.
void AllocateGrid(uint8_t code);

// Brings a coordinate into 1..150 with one step: v + 150 below 1, v - 150
// above 150.
int WrapCoord(int v);
// The code at a (wrapped) cell.
uint8_t CellCode(int row, int col);
// Draws one cell in the colour of the code on the map page; the grid is not
// touched.
void PlotCell(int row, int col, int code);
// Writes the code into the grid and draws it.
void SetCell(int row, int col, int code);

}  // namespace qzedit

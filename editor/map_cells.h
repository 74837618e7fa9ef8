// The big map editor's view of its TerrainGrid and the cell operations every
// part of the editor changes it through. Rows and columns count from 1, row
// first; the map is a torus, so coordinates a little outside 1..150 wrap.
// A cell reads as its byte, 0 to 255, as the map file holds it.
#pragma once

#include <cstdint>

namespace qzedit {

// Every cell of the grid one code.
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

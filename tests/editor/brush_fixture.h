// What the brush tests share: a fresh grid of one code on the headless EGA
// screen, fixed random draws, and the grid read back as cells.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace brush_test {

using Cell = std::pair<int, int>;  // row, column

// A row's painted columns, first to last.
struct Span {
  int row, first, last;
};

class BrushTest : public ::testing::Test {
 protected:
  // An all-water grid.
  void SetUp() override;
};

// Rim draws that paint or spare a rim cell: nearest(2 x 0.25) = 0 spares.
constexpr double kRimPaints = 0.75;
constexpr double kRimSpares = 0.25;

// The draw that makes RandomInt(-k, k) give the offset.
double OffsetDraw(int offset, int k);

// The brush gets the draws in order; a marker follows them, so that
// AllDrawsTakenExactly can tell whether the brush took them all and no more.
void UseDraws(std::vector<double> draws);
bool AllDrawsTakenExactly();

// The cells of the grid that hold the code, row by row.
std::vector<Cell> CellsHolding(uint8_t code);
std::vector<Cell> CellsOf(const std::vector<Span>& spans);

}  // namespace brush_test

#include "brush_fixture.h"

#include "clean_machine.h"
#include "dos/ega_screen.h"
#include "editor/globals.h"
#include "editor/map_cells.h"
#include "editor/random_source.h"
#include "grid/terrain_grid.h"

namespace brush_test {

namespace {

// A value none of the tests' draws uses.
constexpr double kMarker = 0.123456789;

}  // namespace

void BrushTest::SetUp() {
  test_support::use_clean_machine();
  qzedit::state = {};
  ega::screen_mode();
  qzedit::AllocateGrid(grid::kWater);
}

double OffsetDraw(int offset, int k) { return (offset + k + 0.5) / (2 * k); }

void UseDraws(std::vector<double> draws) {
  draws.push_back(kMarker);
  qzedit::use_fixed_random(std::move(draws));
}

bool AllDrawsTakenExactly() { return qzedit::RND() == kMarker; }

std::vector<Cell> CellsHolding(uint8_t code) {
  std::vector<Cell> cells;
  for (int row = 1; row <= grid::kMapSide; ++row) {
    for (int column = 1; column <= grid::kMapSide; ++column) {
      if (qzedit::CellCode(row, column) == code) cells.emplace_back(row, column);
    }
  }
  return cells;
}

std::vector<Cell> CellsOf(const std::vector<Span>& spans) {
  std::vector<Cell> cells;
  for (const Span& span : spans) {
    for (int column = span.first; column <= span.last; ++column) {
      cells.emplace_back(span.row, column);
    }
  }
  return cells;
}

}  // namespace brush_test

// Drawing the whole 150 x 150 map on the VGA screen as the map view does: one
// blue square for the water, then a 3 x 3 filled polygon per other cell.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>

#include "dos/bgi.h"
#include "session/headless_presenter.h"

namespace {

constexpr int kCells = 150;
constexpr int kBox = 3;
using Grid = std::array<std::array<uint8_t, kCells>, kCells>;

// Oceans and continents from a few overlapping waves, with forest, swamp and
// mountain patches on the land: about the mix the generator makes.
Grid generated_looking_grid() {
  Grid grid;
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      double height =
          std::sin(row * 0.07) + std::cos(column * 0.05) + std::sin((row + column) * 0.13);
      double cover = std::sin(row * 0.31) * std::cos(column * 0.27);
      uint8_t code = 2;
      if (height < -0.3) {
        code = 1;
      } else if (height > 1.8) {
        code = 6;
      } else if (cover > 0.5) {
        code = 10;
      } else if (cover < -0.6) {
        code = 9;
      }
      grid[row][column] = code;
    }
  }
  return grid;
}

Grid all_land_grid() {
  Grid grid;
  for (auto& row : grid) row.fill(2);
  return grid;
}

void fill_square(int left, int top, int right, int bottom) {
  const int corn[] = {left, top, right, top, right, bottom, left, bottom};
  fillpoly(4, corn);
}

void draw_grid(const Grid& grid) {
  setfillstyle(SOLID_FILL, 1);
  setcolor(1);
  fill_square(0, 0, kCells * kBox - 1, kCells * kBox - 1);
  for (int row = 0; row < kCells; ++row) {
    for (int column = 0; column < kCells; ++column) {
      int code = grid[row][column];
      if (code == 1) continue;
      setfillstyle(SOLID_FILL, code);
      setcolor(code);
      fill_square(column * kBox, row * kBox, column * kBox + 2, row * kBox + 2);
    }
  }
}

void run(benchmark::State& state, const Grid& grid) {
  platform::use_headless_display();
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  for (auto _ : state) {
    draw_grid(grid);
    benchmark::ClobberMemory();
  }
}

void BM_DrawGeneratedGrid(benchmark::State& state) { run(state, generated_looking_grid()); }
void BM_DrawAllLandGrid(benchmark::State& state) { run(state, all_land_grid()); }

BENCHMARK(BM_DrawGeneratedGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawAllLandGrid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

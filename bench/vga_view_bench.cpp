// The VGA view's whole-grid drawing into the framebuffer on the headless
// display: the water square, then one 3 x 3 polygon per cell that is not
// water. With no water at all every one of the 22500 cells is drawn.
#include <benchmark/benchmark.h>

#include "dos/bgi.h"
#include "mapgen/globals.h"
#include "mapgen/vga_view.h"
#include "pc/graphics_adapter.h"
#include "session/headless_presenter.h"

namespace {

// Every terrain in turn, so a fifth of the cells are water.
void fill_with_every_terrain() {
  const grid::TerrainCode codes[] = {grid::kWater, grid::kLand, grid::kMountain, grid::kSwamp,
                                     grid::kForest};
  for (int cell = 0; cell < grid::kMapCells; ++cell) mapgen::qz.map.cells[cell] = codes[cell % 5];
}

void draw_grid(benchmark::State& state) {
  platform::use_headless_display();
  int graphdriver = VGA;
  int graphmode = VGAHI;
  initgraph(&graphdriver, &graphmode, "");
  for (auto _ : state) {
    mapgen::draw_whole_grid();
    benchmark::DoNotOptimize(platform::graphics_adapter().pages[0].data());
  }
  closegraph();
}

void BM_DrawWholeGridNoWater(benchmark::State& state) {
  mapgen::qz = {};
  mapgen::qz.map.cells.fill(grid::kLand);
  draw_grid(state);
}
BENCHMARK(BM_DrawWholeGridNoWater)->Unit(benchmark::kMicrosecond);

void BM_DrawWholeGridEveryTerrain(benchmark::State& state) {
  mapgen::qz = {};
  fill_with_every_terrain();
  draw_grid(state);
}
BENCHMARK(BM_DrawWholeGridEveryTerrain)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

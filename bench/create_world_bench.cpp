// The "@" key's world generator on an all-water map, on the headless display:
// 200 landmasses and 290 decorations, every changed cell drawn as it changes.
#include <benchmark/benchmark.h>

#include "dos/ega_screen.h"
#include "editor/brushes.h"
#include "editor/globals.h"
#include "editor/map_cells.h"
#include "editor/random_source.h"
#include "grid/terrain_grid.h"
#include "session/headless_presenter.h"

namespace {

void BM_CreateWorldOnAllWater(benchmark::State& state) {
  platform::use_headless_display();
  ega::screen_mode();
  ega::set_pages(1, 1);
  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    qzedit::AllocateGrid(grid::kWater);
    qzedit::seed_random(seconds += 0.01);  // a new world each time
    state.ResumeTiming();
    qzedit::CreateWorld();
    benchmark::DoNotOptimize(qzedit::state.map.cells.data());
  }
}
BENCHMARK(BM_CreateWorldOnAllWater)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

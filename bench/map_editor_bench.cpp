// One brush key of the big map editor, from the key through the edit loop
// to the changed map page, on the headless display: L paints a landmass of
// size 40 on an all-water map at the cursor.
#include <benchmark/benchmark.h>

#include "dos/ega_screen.h"
#include "editor/edit_loop.h"
#include "editor/map_cells.h"
#include "editor/map_editor.h"
#include "editor/random_source.h"
#include "grid/terrain_grid.h"
#include "pc/graphics_adapter.h"
#include "pc/key_queue.h"
#include "session/headless_presenter.h"

namespace {

constexpr int kMapPage = 1;

void BM_LandmassKey(benchmark::State& state) {
  platform::use_headless_display();
  ega::screen_mode();
  ega::set_pages(kMapPage, kMapPage);
  qzedit::seed_random(43210.5);
  for (auto _ : state) {
    state.PauseTiming();
    qzedit::AllocateGrid(grid::kWater);
    qzedit::RedrawMap();
    state.ResumeTiming();
    // Q right after L: the loop's passes around the key cost next to nothing.
    platform::key_queue().push_byte('L');
    platform::key_queue().push_byte('Q');
    qzedit::EditLoop();
    benchmark::DoNotOptimize(platform::graphics_adapter().pages[kMapPage].data());
  }
}
BENCHMARK(BM_LandmassKey)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

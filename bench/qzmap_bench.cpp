// qzmap's two costly steps, the PNG picture at the VGA view's scale and the
// numbers of stats, on a world as the generator makes it and on random
// terrain, the worst case for both.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "mapgen/generator.h"
#include "mapgen/globals.h"
#include "mapgen/status_screen.h"
#include "qzmap/map_picture.h"
#include "qzmap/map_stats.h"
#include "qzmap/png_bytes.h"
#include "session/headless_presenter.h"

namespace {

grid::TerrainGrid random_map() {
  const grid::TerrainCode codes[] = {grid::kWater, grid::kLand, grid::kMountain, grid::kSwamp,
                                     grid::kForest};
  grid::TerrainGrid map;
  uint32_t state = 12345;
  for (grid::TerrainCode& cell : map.cells) {
    state = state * 1103515245u + 12345u;
    cell = codes[(state >> 16) % 5];
  }
  return map;
}

// The default mix, from a fixed seed, without QZMAPGEN.CFG (when the
// benchmark runs where there is none).
grid::TerrainGrid generated_map() {
  platform::use_headless_display();
  mapgen::draw_title_frame();
  mapgen::qz = {};
  mapgen::qz.random_state = 1;
  mapgen::gener_map();
  return mapgen::qz.map;
}

void png_at_scale_3(benchmark::State& state, const grid::TerrainGrid& map) {
  for (auto _ : state) benchmark::DoNotOptimize(qzmap::png_bytes(qzmap::map_picture(map, 3)));
}

// The generated world at the scale of the argument: from one cell a pixel to
// runs of repeated rows.
void BM_PngGenerated(benchmark::State& state) {
  const grid::TerrainGrid map = generated_map();
  const int scale = int(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(qzmap::png_bytes(qzmap::map_picture(map, scale)));
}
BENCHMARK(BM_PngGenerated)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(8)->Arg(20)->Unit(benchmark::kMillisecond);

void stats(benchmark::State& state, const grid::TerrainGrid& map) {
  for (auto _ : state) benchmark::DoNotOptimize(qzmap::map_stats(map));
}

void BM_PngAtScale3Generated(benchmark::State& state) { png_at_scale_3(state, generated_map()); }
BENCHMARK(BM_PngAtScale3Generated)->Unit(benchmark::kMillisecond);

void BM_PngAtScale3Random(benchmark::State& state) { png_at_scale_3(state, random_map()); }
BENCHMARK(BM_PngAtScale3Random)->Unit(benchmark::kMillisecond);

void BM_StatsGenerated(benchmark::State& state) { stats(state, generated_map()); }
BENCHMARK(BM_StatsGenerated)->Unit(benchmark::kMicrosecond);

void BM_StatsRandom(benchmark::State& state) { stats(state, random_map()); }
BENCHMARK(BM_StatsRandom)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

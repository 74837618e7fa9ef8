// gener_map with the default percentages on the headless console: the
// status fields are refreshed at every step of every walk, so this also
// measures the cost of the screen updates.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "mapgen/generator.h"
#include "mapgen/globals.h"
#include "mapgen/status_screen.h"
#include "session/headless_presenter.h"

namespace {

std::string empty_directory;

void remove_empty_directory() { rmdir(empty_directory.c_str()); }

// An empty working directory: no QZMAPGEN.CFG, so the defaults apply.
void enter_empty_directory() {
  if (!empty_directory.empty()) return;
  empty_directory = "/tmp/qzmapgen-bench-XXXXXX";
  if (!mkdtemp(empty_directory.data()) || chdir(empty_directory.c_str()) != 0) std::abort();
  std::atexit(remove_empty_directory);
}

void BM_GenerMapDefaults(benchmark::State& state) {
  enter_empty_directory();
  platform::use_headless_display();
  // As in a program run: the title frame clears the screen first, so the
  // console no longer keeps its output as a teletype flow.
  mapgen::draw_title_frame();
  uint32_t seed = 1;
  for (auto _ : state) {
    mapgen::qz = {};
    mapgen::qz.random_state = seed++;
    mapgen::gener_map();
    benchmark::DoNotOptimize(mapgen::qz.map.cells.data());
  }
}
BENCHMARK(BM_GenerMapDefaults)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// gener_map on the headless console, with the default percentages and with
// two other mixes: no water (every phase works on land) and all water (the
// oceans fill the whole grid). The status fields are refreshed at every step
// of every walk, so this also measures the cost of the screen updates.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "mapgen/generator.h"
#include "mapgen/globals.h"
#include "mapgen/status_screen.h"
#include "session/headless_presenter.h"

namespace {

std::vector<std::string> directories;

void remove_directories() {
  for (const std::string& directory : directories) {
    std::remove((directory + "/QZMAPGEN.CFG").c_str());
    rmdir(directory.c_str());
  }
}

// A fresh working directory holding the given QZMAPGEN.CFG, or none.
void enter_directory_with(const char* config) {
  std::string directory = "/tmp/qzmapgen-bench-XXXXXX";
  if (!mkdtemp(directory.data()) || chdir(directory.c_str()) != 0) std::abort();
  if (directories.empty()) std::atexit(remove_directories);
  directories.push_back(directory);
  if (config == nullptr) return;
  std::FILE* file = std::fopen("QZMAPGEN.CFG", "w");
  if (!file || std::fputs(config, file) < 0 || std::fclose(file) != 0) std::abort();
}

void generate(benchmark::State& state, const char* config) {
  enter_directory_with(config);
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

void BM_GenerMapDefaults(benchmark::State& state) { generate(state, nullptr); }
// Water 0, mountain 10, swamp 5, forest 15.
void BM_GenerMapNoWater(benchmark::State& state) { generate(state, "0\n0\n10\n5\n15\n"); }
// Water 100: the last ocean stops when no cell is left.
void BM_GenerMapAllWater(benchmark::State& state) { generate(state, "0\n100\n0\n0\n0\n"); }

BENCHMARK(BM_GenerMapDefaults)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerMapNoWater)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerMapAllWater)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// gener_map on the headless console, with the default percentages and with
// two other mixes: no water (every phase works on land) and all water (the
// oceans fill the whole grid). Nothing follows the headless screen, so the
// walks write their Remaining fields when they end; with a presenter that
// follows the screen (BM_GenerMapFollowed, the default mix) they are
// refreshed at every step, which measures the cost of those updates.
// Beside them the floor of the default mix: its random draws alone, as many
// as its maps take on average, each waiting for the one before.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "mapgen/generator.h"
#include "mapgen/globals.h"
#include "mapgen/random.h"
#include "mapgen/status_screen.h"
#include "session/display_session.h"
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

// A presenter told of every change of the screen, which it ignores.
class FollowingPresenter : public platform::HeadlessPresenter {
 public:
  bool follows_changes() const override { return true; }
};

void generate(benchmark::State& state, const char* config, bool followed = false) {
  enter_directory_with(config);
  platform::use_headless_display();
  if (followed) platform::install_presenter(std::make_unique<FollowingPresenter>());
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
void BM_GenerMapFollowed(benchmark::State& state) { generate(state, nullptr, true); }
// Water 0, mountain 10, swamp 5, forest 15.
void BM_GenerMapNoWater(benchmark::State& state) { generate(state, "0\n0\n10\n5\n15\n"); }
// Water 100: the last ocean stops when no cell is left.
void BM_GenerMapAllWater(benchmark::State& state) { generate(state, "0\n100\n0\n0\n0\n"); }

// The draws of the default mix's maps from the seeds the benchmark above
// uses first: the steps of the sequence from each seed to the state a map
// leaves, averaged.
long mean_draws_of_default_maps() {
  constexpr uint32_t kSeeds = 64;
  enter_directory_with(nullptr);
  platform::use_headless_display();
  mapgen::draw_title_frame();
  long draws = 0;
  for (uint32_t seed = 1; seed <= kSeeds; ++seed) {
    mapgen::qz = {};
    mapgen::qz.random_state = seed;
    mapgen::gener_map();
    for (uint32_t state = seed; state != mapgen::qz.random_state; ++draws) {
      mapgen::random_from(state, 1);
    }
  }
  return draws / kSeeds;
}

void BM_DrawChainOfDefaults(benchmark::State& state) {
  static const long draws = mean_draws_of_default_maps();
  uint32_t seed = 1;
  for (auto _ : state) {
    uint32_t random_state = seed++;
    int32_t sum = 0;
    for (long i = 0; i < draws; ++i) sum += mapgen::random_from(random_state, 3);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["draws"] = static_cast<double>(draws);
}

BENCHMARK(BM_DrawChainOfDefaults)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerMapDefaults)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerMapFollowed)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerMapNoWater)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GenerMapAllWater)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

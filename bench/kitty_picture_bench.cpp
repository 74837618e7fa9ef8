// Kitty pictures: an arrow key in the VGA tile editor and in the big map
// editor, from the key to its finished frame, with the bytes the terminal
// gets; and the whole VGA editor page as one kitty image.
#include <benchmark/benchmark.h>

#include "editor_keys_run.h"
#include "pictures/kitty_picture.h"

namespace {

void BM_KittyVgaEditorArrowKey(benchmark::State& state) {
  platform::KittyPicture picture;
  bench_support::run_vga_editor_keys(state, picture, bench_support::roomy_terminal());
}
BENCHMARK(BM_KittyVgaEditorArrowKey)->Unit(benchmark::kMicrosecond);

void BM_KittyMapEditorArrowKey(benchmark::State& state) {
  platform::KittyPicture picture;
  bench_support::run_map_editor_keys(state, picture, bench_support::roomy_terminal());
}
BENCHMARK(BM_KittyMapEditorArrowKey)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

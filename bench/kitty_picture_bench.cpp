// Kitty pictures: an arrow key in the VGA tile editor and in the big map
// editor, from the key to its finished frame, with the bytes the terminal
// gets, in terminals of two sizes (editor_keys_run.h); and the whole VGA editor page as one kitty
// image.
#include <benchmark/benchmark.h>

#include "editor_keys_run.h"
#include "pictures/kitty_picture.h"

namespace {

void BM_KittyVgaEditorArrowKey(benchmark::State& state) {
  platform::KittyPicture picture;
  bench_support::run_vga_editor_keys(state, picture, bench_support::terminal_for(state.range(0)));
}
BENCHMARK(BM_KittyVgaEditorArrowKey)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_KittyMapEditorArrowKey(benchmark::State& state) {
  platform::KittyPicture picture;
  bench_support::run_map_editor_keys(state, picture, bench_support::terminal_for(state.range(0)));
}
BENCHMARK(BM_KittyMapEditorArrowKey)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

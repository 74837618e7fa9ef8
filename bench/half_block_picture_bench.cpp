// Half-block pictures: an arrow key in the VGA tile editor and in the big
// map editor, from the key to its finished frame, with the bytes the
// terminal gets, in terminals of two sizes (editor_keys_run.h).
#include <benchmark/benchmark.h>

#include "editor_keys_run.h"
#include "pictures/half_block_picture.h"

namespace {

void BM_HalfBlockVgaEditorArrowKey(benchmark::State& state) {
  platform::HalfBlockPicture picture(platform::ColourDepth::indexed256);
  bench_support::run_vga_editor_keys(state, picture, bench_support::terminal_for(state.range(0)));
}
BENCHMARK(BM_HalfBlockVgaEditorArrowKey)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_HalfBlockMapEditorArrowKey(benchmark::State& state) {
  platform::HalfBlockPicture picture(platform::ColourDepth::indexed256);
  bench_support::run_map_editor_keys(state, picture, bench_support::terminal_for(state.range(0)));
}
BENCHMARK(BM_HalfBlockMapEditorArrowKey)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

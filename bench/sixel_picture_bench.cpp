// Sixel pictures: an arrow key in the VGA tile editor and in the big map
// editor, from the key to its finished frame, with the bytes the terminal
// gets, in terminals of two sizes (editor_keys_run.h); and the whole VGA editor page as one sixel
// image.
#include <benchmark/benchmark.h>

#include "editor_keys_run.h"
#include "pictures/image_picture.h"
#include "pictures/picture_area.h"
#include "pictures/sixel_encoder.h"
#include "pictures/sixel_picture.h"

namespace {

void BM_SixelVgaEditorArrowKey(benchmark::State& state) {
  platform::SixelPicture picture;
  bench_support::run_vga_editor_keys(state, picture, bench_support::terminal_for(state.range(0)));
}
BENCHMARK(BM_SixelVgaEditorArrowKey)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_SixelMapEditorArrowKey(benchmark::State& state) {
  platform::SixelPicture picture;
  bench_support::run_map_editor_keys(state, picture, bench_support::terminal_for(state.range(0)));
}
BENCHMARK(BM_SixelMapEditorArrowKey)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The drawn part of the page, 590 x 450 pixels, at scale 1; "pixels" counts them, for
// instructions per pixel under callgrind (bench/instructions_per_pixel.sh).
void BM_SixelWholeVgaEditorPage(benchmark::State& state) {
  const platform::GraphicsAdapter page = bench_support::vga_editor_page();
  const platform::PixelBox box = platform::drawn_area(page);
  const platform::ImageLayout layout =
      platform::image_layout(page, box, bench_support::terminal_for(1), 0);
  const platform::IndexedImage pixels =
      platform::image_pixels(page, layout, {0, 0, box.width, box.height});
  size_t bytes = 0;
  for (auto _ : state) {
    std::string image = platform::sixel_image(pixels);
    bytes = image.size();
    benchmark::DoNotOptimize(image);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["pixels"] = box.width * box.height;
}
BENCHMARK(BM_SixelWholeVgaEditorPage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

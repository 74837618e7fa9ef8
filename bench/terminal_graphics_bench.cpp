// The half-block picture of one editor key: a map cell painted in the VGA
// view. Reports the bytes the terminal gets for it ("bytes" counter) and
// the time to find and write the changed cells.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "pc/graphics_adapter.h"
#include "pictures/half_block_picture.h"

namespace {

using platform::GraphicsAdapter;

void fill_cell(GraphicsAdapter& page, int row, int column, uint8_t colour) {
  for (int y = row * 3; y < row * 3 + 3; ++y) {
    for (int x = column * 3; x < column * 3 + 3; ++x)
      page.pages[0][size_t(y) * page.width + x] = colour;
  }
  ++page.generation;
}

void BM_HalfBlockPictureOfOneEditorKey(benchmark::State& state) {
  GraphicsAdapter page;
  page.mode = platform::VideoMode::vga_640x480;
  page.width = 640;
  page.height = 480;
  page.pages.assign(1, std::vector<uint8_t>(size_t(640) * 480, 0));
  for (int row = 0; row < 150; ++row) {
    for (int column = 0; column < 150; ++column) fill_cell(page, row, column, 1);
  }
  platform::HalfBlockPicture picture(platform::ColourDepth::indexed256);
  const platform::TerminalSize terminal{200, 80};
  picture.frame(page, terminal);
  size_t bytes = 0;
  bool forest = false;
  for (auto _ : state) {
    forest = !forest;
    fill_cell(page, 75, 75, forest ? 10 : 1);
    std::string out = picture.frame(page, terminal);
    bytes = out.size();
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_HalfBlockPictureOfOneEditorKey);

}  // namespace

BENCHMARK_MAIN();

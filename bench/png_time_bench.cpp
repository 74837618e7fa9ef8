// The cost of making the PNG pictures bench/png_size.sh sets beside
// optipng: `qzmap png` of a generated world at each of its scales, and F12's
// screenshots of the status screen and of the VGA view. It uses only what
// the program has long offered, so that bench/png_time.sh can build it
// against an older tree as well and set the two side by side.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "dos/bgi.h"
#include "image/png_file.h"
#include "image/screen_image.h"
#include "mapgen/generator.h"
#include "mapgen/globals.h"
#include "mapgen/status_screen.h"
#include "mapgen/vga_view.h"
#include "pc/graphics_adapter.h"
#include "pc/text_screen.h"
#include "qzmap/map_picture.h"
#include "qzmap/png_bytes.h"
#include "session/headless_presenter.h"

namespace {

// The world of bench/png_size.sh: the default mix from a fixed seed, after
// which the status screen shows it.
const grid::TerrainGrid& generated_map() {
  static const grid::TerrainGrid map = [] {
    platform::use_headless_display();
    mapgen::draw_title_frame();
    mapgen::qz = {};
    mapgen::qz.random_state = 1;
    mapgen::gener_map();
    return mapgen::qz.map;
  }();
  return map;
}

// The picture made in memory, as a screenshot is before it is written.
void encode(benchmark::State& state, const platform::RgbImage& picture) {
  for (auto _ : state) {
    char* buffer = nullptr;
    size_t size = 0;
    std::FILE* memory = open_memstream(&buffer, &size);
    const bool written = memory != nullptr && platform::write_png(memory, picture);
    if (memory != nullptr) std::fclose(memory);
    std::free(buffer);
    if (!written) state.SkipWithError("no PNG made");
  }
}

void BM_MapPng(benchmark::State& state) {
  const grid::TerrainGrid& map = generated_map();
  const int scale = int(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(qzmap::png_bytes(qzmap::map_picture(map, scale)));
}
BENCHMARK(BM_MapPng)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(8)->Arg(20)->Unit(
    benchmark::kMillisecond);

void BM_ScreenshotPng_TextScreen(benchmark::State& state) {
  generated_map();
  encode(state, platform::text_screen_image(platform::text_screen()));
}
BENCHMARK(BM_ScreenshotPng_TextScreen)->Unit(benchmark::kMillisecond);

void BM_ScreenshotPng_VgaView(benchmark::State& state) {
  generated_map();
  int graphdriver = VGA;
  int graphmode = VGAHI;
  initgraph(&graphdriver, &graphmode, "");
  mapgen::draw_whole_grid();
  const platform::RgbImage picture = platform::visual_page_image(platform::graphics_adapter());
  closegraph();
  encode(state, picture);
}
BENCHMARK(BM_ScreenshotPng_VgaView)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

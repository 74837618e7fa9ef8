// The whole VGA editor page (590 x 450 pixels) as a sixel image made by
// Debian's libsixel with the same 16-colour palette, beside our own encoder
// (BM_SixelWholeVgaEditorPage in sixel_picture_bench): the measure by which
// the encoder was chosen. "bytes" is the image's size.
#include <benchmark/benchmark.h>
#include <sixel/sixel.h>

#include <string>
#include <vector>

#include "editor_keys_run.h"
#include "pc/pc_palette.h"
#include "pictures/image_picture.h"
#include "pictures/picture_area.h"

namespace {

int collect(char* data, int size, void* into) {
  static_cast<std::string*>(into)->append(data, static_cast<size_t>(size));
  return size;
}

void encode_with_libsixel(benchmark::State& state, int policy) {
  const platform::GraphicsAdapter page = bench_support::vga_editor_page();
  const platform::PixelBox box = platform::drawn_area(page);
  const platform::ImageLayout layout =
      platform::image_layout(page, box, bench_support::terminal_for(1), 0);
  platform::IndexedImage image =
      platform::image_pixels(page, layout, {0, 0, box.width, box.height});
  std::vector<unsigned char> palette;
  for (int colour = 0; colour < 16; ++colour) {
    platform::Rgb rgb = platform::standard_colours()[colour == 0 ? image.background : colour];
    palette.insert(palette.end(), {rgb.red, rgb.green, rgb.blue});
  }
  sixel_dither_t* dither = nullptr;
  sixel_dither_new(&dither, 16, nullptr);
  sixel_dither_set_palette(dither, palette.data());
  sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
  std::string out;
  sixel_output_t* output = nullptr;
  sixel_output_new(&output, collect, &out, nullptr);
  sixel_output_set_encode_policy(output, policy);
  size_t bytes = 0;
  for (auto _ : state) {
    out.clear();
    sixel_encode(image.colours.data(), image.width, image.height, 8, dither, output);
    bytes = out.size();
  }
  sixel_output_unref(output);
  sixel_dither_unref(dither);
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_LibsixelWholeVgaEditorPageSmallest(benchmark::State& state) {
  encode_with_libsixel(state, SIXEL_ENCODEPOLICY_SIZE);
}
BENCHMARK(BM_LibsixelWholeVgaEditorPageSmallest)->Unit(benchmark::kMicrosecond);

void BM_LibsixelWholeVgaEditorPageFastest(benchmark::State& state) {
  encode_with_libsixel(state, SIXEL_ENCODEPOLICY_FAST);
}
BENCHMARK(BM_LibsixelWholeVgaEditorPageFastest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

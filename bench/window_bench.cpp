// From a key in the window to the changed picture on the display, on a
// private Xvfb display: the key enters SDL's queue as the display would put
// it there, pump_input turns it into DOS bytes, the program's reaction
// changes a cell, and show() uploads the page and presents it. The whole
// path must fit one frame of a 60 Hz display.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <stdexcept>

#include "display/graphics_presenter.h"
#include "window/window_presenter.h"
#include "xvfb_display.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameMs = 1000.0 / 60.0;

platform::GraphicsAdapter vga_adapter() {
  platform::GraphicsAdapter adapter;
  adapter.mode = platform::VideoMode::vga_640x480;
  adapter.width = 640;
  adapter.height = 480;
  adapter.pages.assign(1, std::vector<uint8_t>(640 * 480, 1));
  adapter.generation = 1;
  return adapter;
}

void push_key(SDL_Keycode key) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = key;
  SDL_PushEvent(&event);
  event.type = SDL_KEYUP;
  SDL_PushEvent(&event);
}

// What the VGA editor does for Right: the cursor's 3 x 3 cell moves on.
void move_cursor(platform::GraphicsAdapter& adapter, int& column) {
  auto paint = [&](uint8_t colour) {
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) adapter.pages[0][y * 640 + column * 3 + x] = colour;
    }
  };
  paint(1);
  column = (column + 1) % 150;
  paint(15);
  ++adapter.generation;
}

void BM_KeyToPresentedPicture(benchmark::State& state) {
  platform::GraphicsAdapter adapter = vga_adapter();
  std::unique_ptr<platform::GraphicsPresenter> window = platform::open_window_presenter(adapter);
  if (!window) {
    state.SkipWithError("no window could be opened on the Xvfb display");
    return;
  }
  window->show(adapter);
  platform::KeyQueue keys;
  int column = 0;
  double worst_ms = 0;
  int64_t over_a_frame = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    push_key(SDLK_RIGHT);
    window->pump_input(keys);
    while (!keys.empty()) {
      if (keys.pop() == 77) move_cursor(adapter, column);
    }
    window->show(adapter);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    worst_ms = std::max(worst_ms, ms);
    if (ms > kFrameMs) ++over_a_frame;
  }
  state.counters["worst_ms"] = worst_ms;
  state.counters["over_one_frame"] = static_cast<double>(over_a_frame);
}
BENCHMARK(BM_KeyToPresentedPicture)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  std::unique_ptr<test_support::XvfbDisplay> display;
  try {
    display = std::make_unique<test_support::XvfbDisplay>(1600, 1200);
  } catch (const std::runtime_error& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  setenv("DISPLAY", display->name().c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

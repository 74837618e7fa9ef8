#include "editor_keys_run.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "dos/bgi.h"
#include "dos/ega_screen.h"
#include "editor/edit_loop.h"
#include "editor/globals.h"
#include "editor/map_cells.h"
#include "editor/map_editor.h"
#include "grid/terrain_grid.h"
#include "mapgen/generator.h"
#include "mapgen/globals.h"
#include "mapgen/status_screen.h"
#include "mapgen/vga_editor.h"
#include "mapgen/vga_view.h"
#include "pc/graphics_adapter.h"
#include "pc/keys.h"
#include "session/headless_presenter.h"

namespace bench_support {

namespace {

constexpr int kMapPage = 1;

std::string scratch_directory;

void remove_scratch_directory() { rmdir(scratch_directory.c_str()); }

// A world of the generator with the default mix (an empty working directory
// has no QZMAPGEN.CFG) and a fixed seed, made once.
const grid::TerrainGrid& generated_world() {
  static const grid::TerrainGrid world = [] {
    scratch_directory = "/tmp/qz-picture-bench-XXXXXX";
    if (!mkdtemp(scratch_directory.data()) || chdir(scratch_directory.c_str()) != 0) std::abort();
    std::atexit(remove_scratch_directory);
    platform::use_headless_display();
    mapgen::draw_title_frame();
    mapgen::qz = {};
    mapgen::qz.random_state = 1;
    mapgen::gener_map();
    return mapgen::qz.map;
  }();
  return world;
}

// At each wait: the frame of what the last key drew, then the next key, an
// arrow that walks the cursor right and back along a row, or the leaving key
// once the benchmark has run enough keys.
class KeyDriver {
 public:
  KeyDriver(benchmark::State& state, platform::TerminalPicture& picture,
            platform::TerminalSize size, uint8_t leave_key, int steps)
      : state_(state), picture_(picture), size_(size), leave_key_(leave_key), steps_(steps) {}

  void operator()(const platform::TextScreen&, platform::KeyQueue& keys) {
    platform::GraphicsAdapter& adapter = platform::graphics_adapter();
    std::string out = picture_.frame(adapter, adapter.take_visual_damage(), size_);
    if (first_) {
      first_frame_bytes_ = out.size();
      first_ = false;
    } else {
      bytes_ += out.size();
    }
    benchmark::DoNotOptimize(out);
    if (!state_.KeepRunning()) {
      keys.push_byte(leave_key_);
      return;
    }
    keys.push_byte(platform::keys::kExtended);
    keys.push_byte(step_ % (2 * steps_) < steps_ ? platform::keys::kRight : platform::keys::kLeft);
    ++step_;
  }

  void report() const {
    state_.counters["bytes_per_key"] =
        static_cast<double>(bytes_) /
        static_cast<double>(std::max<int64_t>(state_.iterations(), 1));
    state_.counters["first_frame_bytes"] = static_cast<double>(first_frame_bytes_);
  }

 private:
  benchmark::State& state_;
  platform::TerminalPicture& picture_;
  platform::TerminalSize size_;
  uint8_t leave_key_;
  int steps_;
  int step_ = 0;
  bool first_ = true;
  size_t bytes_ = 0;
  size_t first_frame_bytes_ = 0;
};

}  // namespace

platform::TerminalSize terminal_for(int argument) {
  int columns = 100 * argument;
  int rows = 40 * argument;
  return {columns, rows, columns * 8, rows * 16};
}

namespace {

void start_vga_editor(const platform::HeadlessPresenter::KeySource& source) {
  const grid::TerrainGrid& world = generated_world();
  platform::use_headless_display(source);
  mapgen::qz = {};
  mapgen::qz.map = world;
  int graphdriver = VGA;
  int graphmode = VGAHI;
  initgraph(&graphdriver, &graphmode, "");
  mapgen::draw_whole_grid();
  mapgen::vga_edit();
  closegraph();
}

}  // namespace

platform::GraphicsAdapter vga_editor_page() {
  platform::GraphicsAdapter page;
  start_vga_editor([&page](const platform::TextScreen&, platform::KeyQueue& keys) {
    page = platform::graphics_adapter();
    keys.push_byte(platform::keys::kEsc);
  });
  return page;
}

void run_vga_editor_keys(benchmark::State& state, platform::TerminalPicture& picture,
                         platform::TerminalSize size) {
  generated_world();
  KeyDriver driver(state, picture, size, platform::keys::kEsc, 140);
  start_vga_editor(std::ref(driver));
  driver.report();
}

void run_map_editor_keys(benchmark::State& state, platform::TerminalPicture& picture,
                         platform::TerminalSize size) {
  const grid::TerrainGrid& world = generated_world();
  KeyDriver driver(state, picture, size, 'Q', 70);
  platform::use_headless_display(std::ref(driver));
  ega::screen_mode();
  ega::set_pages(kMapPage, kMapPage);
  qzedit::AllocateGrid(1);
  qzedit::state.map = world;
  qzedit::RedrawMap();
  qzedit::EditLoop();
  ega::text_mode();
  driver.report();
}

}  // namespace bench_support

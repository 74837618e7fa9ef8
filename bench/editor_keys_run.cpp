#include "editor_keys_run.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "dos/bgi.h"
#include "dos/ega_screen.h"
#include "dos/key_traps.h"
#include "editor/edit_loop.h"
#include "editor/globals.h"
#include "editor/map_cells.h"
#include "editor/map_editor.h"
#include "editor/qzedit.h"
#include "grid/map_file.h"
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

// At each wait: the frame of what the last key drew, then the next key, or
// the leaving key once the run has had enough keys (and N to any question
// after it).
class KeyDriver {
 public:
  KeyDriver(platform::TerminalPicture& picture, platform::TerminalSize size, EditorKey key,
            uint8_t leave_key, int steps, const std::function<bool()>& another_key)
      : picture_(picture),
        size_(size),
        key_(key),
        leave_key_(leave_key),
        steps_(steps),
        another_key_(another_key) {}

  void operator()(const platform::TextScreen&, platform::KeyQueue& keys) {
    platform::GraphicsAdapter& adapter = platform::graphics_adapter();
    std::string out = picture_.frame(adapter, adapter.take_visual_damage(), size_);
    for (char byte : out) sent_.hash = (sent_.hash ^ static_cast<uint8_t>(byte)) * 1099511628211u;
    if (left_) {
      keys.push_byte('N');
      return;
    }
    if (first_) {
      sent_.first_frame_bytes = out.size();
      first_ = false;
    } else {
      sent_.key_bytes += out.size();
      ++sent_.keys;
    }
    benchmark::DoNotOptimize(out);
    if (!another_key_()) {
      keys.push_byte(leave_key_);
      left_ = true;
      return;
    }
    keys.push_byte(platform::keys::kExtended);
    if (key_ == EditorKey::page_flip) {
      keys.push_byte(platform::keys::kF1);
    } else {
      keys.push_byte(step_ % (2 * steps_) < steps_ ? platform::keys::kRight
                                                    : platform::keys::kLeft);
    }
    ++step_;
  }

  const KeysSent& sent() const { return sent_; }

 private:
  platform::TerminalPicture& picture_;
  platform::TerminalSize size_;
  EditorKey key_;
  uint8_t leave_key_;
  int steps_;
  const std::function<bool()>& another_key_;
  int step_ = 0;
  bool first_ = true;
  bool left_ = false;
  KeysSent sent_;
};

void report(benchmark::State& state, const KeysSent& sent) {
  // The last wait of a benchmark's run is its leaving key, not one of its
  // iterations.
  state.counters["bytes_per_key"] =
      static_cast<double>(sent.key_bytes) / static_cast<double>(std::max<long>(sent.keys, 1));
  state.counters["first_frame_bytes"] = static_cast<double>(sent.first_frame_bytes);
}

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

KeysSent run_vga_editor(platform::TerminalPicture& picture, platform::TerminalSize size,
                        const std::function<bool()>& another_key) {
  generated_world();
  KeyDriver driver(picture, size, EditorKey::arrow, platform::keys::kEsc, 140, another_key);
  start_vga_editor(std::ref(driver));
  return driver.sent();
}

KeysSent run_map_editor(platform::TerminalPicture& picture, platform::TerminalSize size,
                        EditorKey key, const std::function<bool()>& another_key) {
  const grid::TerrainGrid& world = generated_world();
  KeyDriver driver(picture, size, key, 'Q', 70, another_key);
  platform::use_headless_display(std::ref(driver));
  if (key == EditorKey::page_flip) {
    // The whole visit, help page first, with the world as its MAPFILE.BAK.
    if (!grid::write_map(grid::kMapfileBak, world).ok()) std::abort();
    platform::install_key_trap(platform::keys::kF1, qzedit::OnF1Key);
    if (!qzedit::RunMapEditor()) std::abort();
    std::remove("MAPFILE.BAK");
    return driver.sent();
  }
  ega::screen_mode();
  ega::set_pages(kMapPage, kMapPage);
  qzedit::AllocateGrid(1);
  qzedit::state.map = world;
  qzedit::RedrawMap();
  qzedit::EditLoop();
  ega::text_mode();
  return driver.sent();
}

void run_vga_editor_keys(benchmark::State& state, platform::TerminalPicture& picture,
                         platform::TerminalSize size) {
  report(state, run_vga_editor(picture, size, [&state] { return state.KeepRunning(); }));
}

void run_map_editor_keys(benchmark::State& state, platform::TerminalPicture& picture,
                         platform::TerminalSize size, EditorKey key) {
  report(state, run_map_editor(picture, size, key, [&state] { return state.KeepRunning(); }));
}

}  // namespace bench_support

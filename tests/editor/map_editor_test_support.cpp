#include "map_editor_test_support.h"

#include "display/graphics_presenter.h"
#include "dos/ega_screen.h"
#include "dos/key_traps.h"
#include "editor/globals.h"
#include "editor/map_cells.h"
#include "editor/map_editor.h"
#include "editor/qzedit.h"
#include "grid/terrain_grid.h"
#include "pc/graphics_adapter.h"
#include "pc/key_queue.h"
#include "pc/pc_fonts.h"
#include "pc/text_screen.h"
#include "session/headless_presenter.h"

namespace map_editor_test {

using platform::keys::kF10;

void MapEditorTest::SetUp() {
  scratch_.emplace("bigmaped-test");
  platform::use_headless_display([this](const platform::TextScreen&, platform::KeyQueue&) {
    if (next_step_ < steps_.size()) steps_[next_step_++]();
  });
  // As QZEDIT installs them at start-up; the map editor arms them.
  platform::install_key_trap(kF1, qzedit::OnF1Key);
  platform::install_key_trap(kF10, qzedit::OnF10Key);
  qzedit::state = {};
  platform::set_window_close_key(27);
}

void MapEditorTest::TearDown() {
  ega::text_mode();
  scratch_.reset();
}

void MapEditorTest::script(std::vector<std::function<void()>> steps) {
  steps_ = std::move(steps);
  next_step_ = 0;
}

void MapEditorTest::start_on_water_map() {
  ega::screen_mode();
  ega::set_pages(kMapPage, kMapPage);
  qzedit::AllocateGrid(grid::kWater);
  qzedit::RedrawMap();
}

int page_pixel(int page, int x, int y) {
  const platform::GraphicsAdapter& adapter = platform::graphics_adapter();
  return adapter.pages[page][y * adapter.width + x];
}

int cell_colour(int row, int column) {
  const int left = page_pixel(kMapPage, 2 * column - 1, row);
  return left == page_pixel(kMapPage, 2 * column, row) ? left : -1;
}

std::vector<std::pair<int, int>> yellow_cells() {
  std::vector<std::pair<int, int>> cells;
  for (int row = 1; row <= 150; ++row) {
    for (int column = 1; column <= 150; ++column) {
      if (cell_colour(row, column) == 14) cells.emplace_back(row, column);
    }
  }
  return cells;
}

std::string text_mismatch(int page, int row, int column, const std::string& text, int colour) {
  const int top = (row - 1) * 14;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* glyph = platform::kFont8x14[static_cast<unsigned char>(text[i])];
    const int left = (column - 1 + static_cast<int>(i)) * 8;
    for (int y = 0; y < 14; ++y) {
      for (int bit = 0; bit < 8; ++bit) {
        const int expected = (glyph[y] & (0x80 >> bit)) ? colour : 0;
        const int actual = page_pixel(page, left + bit, top + y);
        if (actual != expected) {
          return "\"" + text + "\" at (" + std::to_string(left + bit) + ", " +
                 std::to_string(top + y) + "): colour " + std::to_string(actual) + ", expected " +
                 std::to_string(expected);
        }
      }
    }
  }
  return "";
}

std::string whole_screen() {
  const std::string rows = test_support::whole_screen();
  return rows.substr(0, rows.find_last_not_of('\n') + 1);
}

std::string map_bytes(uint8_t code, size_t length) {
  return std::string(length, static_cast<char>(code));
}

}  // namespace map_editor_test

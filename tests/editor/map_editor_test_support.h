// What the big map editor's tests share: a fresh editor state on the
// headless display in an empty temporary working directory, keys scripted
// step by step, the two EGA pages read back, files, and children that drop
// root privileges.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "pc/keys.h"
#include "scratch_directory.h"
#include "screen_contents.h"
#include "scripted_keys.h"
#include "test_files.h"

namespace map_editor_test {

constexpr int kHelpPage = 0;
constexpr int kMapPage = 1;
constexpr int kMapBytes = 22500;

// Scan codes of the keys the tests press.
using platform::keys::kDown;
using platform::keys::kEnd;
using platform::keys::kF1;
using platform::keys::kF2;
using platform::keys::kHome;
using platform::keys::kLeft;
using platform::keys::kPgDn;
using platform::keys::kPgUp;
using platform::keys::kRight;
using platform::keys::kUp;

class MapEditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Each time the editor waits for a key, the next step runs; it may look at
  // the screen and queue keys. A wait with no step left fails the run.
  void script(std::vector<std::function<void()>> steps);
  // The map page drawn from an all-water grid, as the editor has it when
  // its edit loop starts.
  void start_on_water_map();

  const std::string& directory() const { return scratch_->path(); }

 private:
  std::optional<test_support::ScratchDirectory> scratch_;
  std::vector<std::function<void()>> steps_;
  size_t next_step_ = 0;
};

using test_support::colour_at;
using test_support::queue_extended;
using test_support::queue_keys;
using test_support::queue_text;
using test_support::read_file;
using test_support::run_as_nobody;
using test_support::screen_row;
using test_support::write_file;

int page_pixel(int page, int x, int y);
// The colours of the two pixels of a map cell on the map page, or -1 when
// they differ.
int cell_colour(int row, int column);
// The cells of the map page whose two pixels are both yellow.
std::vector<std::pair<int, int>> yellow_cells();

// Empty when the 8 x 14 text stands at the character position of the page
// in the colour on colour 0, pixel for pixel; else where it differs.
std::string text_mismatch(int page, int row, int column, const std::string& text, int colour);

// The rows of the text screen, trailing blanks removed, joined by "\n",
// up to the last row that is not blank.
std::string whole_screen();

// A map file's bytes: rows of the given codes one after the other.
std::string map_bytes(uint8_t code, size_t length = kMapBytes);

}  // namespace map_editor_test

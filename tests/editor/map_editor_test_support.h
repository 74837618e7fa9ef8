// What the big map editor's tests share: a fresh editor state on the
// headless display in an empty temporary working directory, keys scripted
// step by step, the two EGA pages read back, files, and children that drop
// root privileges.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace map_editor_test {

constexpr int kHelpPage = 0;
constexpr int kMapPage = 1;
constexpr int kMapBytes = 22500;

// Scan codes of the keys the tests press.
constexpr int kF1 = 59;
constexpr int kF2 = 60;
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPgUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPgDn = 81;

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

  const std::string& directory() const { return directory_; }

 private:
  std::string directory_;
  std::string previous_directory_;
  std::vector<std::function<void()>> steps_;
  size_t next_step_ = 0;
};

void queue_keys(std::initializer_list<int> bytes);
void queue_text(const std::string& text);
void queue_extended(int scan_code);

int page_pixel(int page, int x, int y);
// The colours of the two pixels of a map cell on the map page, or -1 when
// they differ.
int cell_colour(int row, int column);
// The cells of the map page whose two pixels are both yellow.
std::vector<std::pair<int, int>> yellow_cells();

// Empty when the 8 x 14 text stands at the character position of the page
// in the colour on colour 0, pixel for pixel; else where it differs.
std::string text_mismatch(int page, int row, int column, const std::string& text, int colour);

// A row of the text screen with trailing blanks removed, and the whole
// screen as such rows joined by "\n".
std::string screen_row(int row);
std::string whole_screen();
int text_colour_at(int column, int row);

void write_file(const std::string& name, const std::string& bytes);
std::optional<std::string> read_file(const std::string& name);
// A map file's bytes: rows of the given codes one after the other.
std::string map_bytes(uint8_t code, size_t length = kMapBytes);

// Runs body in a forked child as the unprivileged user nobody and returns
// its exit status (or 128 + signal): root meets no permission failures.
int run_as_nobody(const std::function<int()>& body);

}  // namespace map_editor_test

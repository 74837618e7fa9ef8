// Any MAPFILE.GEN, or none: loading fills exactly the cells the file covers
// with its bytes as they are and leaves the rest alone, the load message
// comes only when there is no file, and a save writes exactly the grid, in
// the file of the name found, which reads back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/map_file_input.h"
#include "fuzz/scratch_directory.h"
#include "grid/map_file.h"
#include "grid/terrain_grid.h"
#include "pc/text_screen.h"
#include "session/headless_presenter.h"

namespace {

constexpr char kFileName[] = "MAPFILE.GEN";
constexpr char kLoadMessage[] = "Unable to open MAPFILE.GEN file for READING...";

// Cells that no file byte is likely to repeat in order, so a cell the load
// should not have touched shows.
grid::TerrainGrid patterned_grid() {
  grid::TerrainGrid map;
  for (size_t i = 0; i < map.cells.size(); ++i) {
    map.cells[i] = static_cast<grid::TerrainCode>(i * 37 + (i >> 8));
  }
  return map;
}

std::string screen_text() {
  std::string text;
  for (const platform::Cell& cell : platform::text_screen().cells) {
    text += static_cast<char>(cell.ch);
  }
  return text;
}

std::string grid_bytes(const grid::TerrainGrid& map) {
  return {reinterpret_cast<const char*>(map.cells.data()), map.cells.size()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::enter_empty_scratch_directory("mapfile-gen-fuzz");
  const fuzz_support::MapFileInput file = fuzz_support::write_map_file_input(kFileName, data, size);
  platform::use_headless_display();

  const grid::TerrainGrid before = patterned_grid();
  grid::TerrainGrid map = before;
  grid::load_map(map);
  const std::string loaded = grid_bytes(map);
  const size_t covered = std::min(file.content.size(), loaded.size());
  if (loaded.compare(0, covered, file.content, 0, covered) != 0) std::abort();
  if (loaded.compare(covered, std::string::npos, grid_bytes(before), covered) != 0) std::abort();
  const bool told = screen_text().find(kLoadMessage) != std::string::npos;
  if (told == file.present) std::abort();

  if (!grid::save_map(map)) std::abort();
  // An existing file keeps its name; a new one gets the upper-case name.
  const std::string saved_name = file.present ? file.name : kFileName;
  if (fuzz_support::file_names() != std::vector<std::string>{saved_name}) std::abort();
  if (fuzz_support::read_file(saved_name) != loaded) std::abort();
  grid::TerrainGrid again = patterned_grid();
  const grid::MapRead read = grid::read_map(grid::kMapfileGen, again);
  if (read.outcome != grid::MapRead::Outcome::read || read.cells != again.cells.size()) {
    std::abort();
  }
  if (grid_bytes(again) != loaded) std::abort();
  return 0;
}

// Any MAPFILE.BAK, or none, through the map editor's load and its save
// prompt answered Y: the load fills the cells the file covers with its bytes
// and leaves the rest water, writes the all-water map only where the file
// was missing or empty and changes no other file; the save writes the grid
// over the first 22500 bytes, keeps every byte beyond them as it was, keeps
// holes holes and keeps the name found.
#include <sys/stat.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/globals.h"
#include "editor/map_editor.h"
#include "fuzz/fresh_machine.h"
#include "fuzz/map_file_input.h"
#include "fuzz/scratch_directory.h"
#include "grid/terrain_grid.h"
#include "pc/key_queue.h"

namespace {

constexpr char kFileName[] = "MAPFILE.BAK";
// The save's own blocks: the map, and a block or two of the file system's.
constexpr long long kSaveSlackBytes = grid::kMapCells + 3 * 4096;

std::string grid_bytes() {
  const auto& cells = qzedit::state.map.cells;
  return {reinterpret_cast<const char*>(cells.data()), cells.size()};
}

long long allocated_bytes(const std::string& name) {
  struct stat status;
  if (stat(name.c_str(), &status) != 0) std::abort();
  return static_cast<long long>(status.st_blocks) * 512;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::enter_empty_scratch_directory("mapfile-bak-fuzz");
  const fuzz_support::MapFileInput file = fuzz_support::write_map_file_input(kFileName, data, size);
  // The save prompt is answered Y once; a second question means the save
  // failed, which nothing in a private folder should make it do.
  int answers = 0;
  fuzz_support::use_fresh_machine(
      [&answers](const platform::TextScreen&, platform::KeyQueue& keys) {
        if (++answers > 1) std::abort();
        keys.push_byte('Y');
      });
  qzedit::state = {};

  // A file in a private folder always loads.
  std::string reason;
  if (!qzedit::LoadMapFile(reason)) std::abort();
  const std::string loaded = grid_bytes();
  const size_t covered = std::min(file.content.size(), loaded.size());
  if (loaded.compare(0, covered, file.content, 0, covered) != 0) std::abort();
  if (loaded.find_first_not_of(static_cast<char>(grid::kWater), covered) != std::string::npos) {
    std::abort();
  }
  const std::string name = file.present ? file.name : kFileName;
  if (fuzz_support::file_names() != std::vector<std::string>{name}) std::abort();
  const std::string on_disk = file.content.empty() ? loaded : file.content;
  if (fuzz_support::read_file(name) != on_disk) std::abort();

  for (auto& cell : qzedit::state.map.cells) cell = static_cast<grid::TerrainCode>(cell + 1);
  const long long allocated_before = allocated_bytes(name);
  qzedit::SaveMapPrompt();
  std::string expected = grid_bytes();
  if (on_disk.size() > expected.size()) expected.append(on_disk, expected.size());
  if (fuzz_support::file_names() != std::vector<std::string>{name}) std::abort();
  if (fuzz_support::read_file(name) != expected) std::abort();
  if (allocated_bytes(name) > allocated_before + kSaveSlackBytes) std::abort();
  return 0;
}

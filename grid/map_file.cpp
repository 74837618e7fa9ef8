#include "grid/map_file.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "dos/console.h"
#include "dos/dos_files.h"
#include "pc/colour_numbers.h"

namespace grid {

namespace {

using platform::colours::kLightRed;

std::span<const uint8_t> grid_bytes(const TerrainGrid& map) {
  return {reinterpret_cast<const uint8_t*>(map.cells.data()), map.cells.size()};
}

}  // namespace

MapRead read_map(const MapFile& file, TerrainGrid& map) {
  const std::optional<std::vector<uint8_t>> bytes =
      platform::read_file_prefix(file.dos_name, kMapCells);
  if (!bytes) {
    std::string reason = platform::why_unreadable(file.dos_name);
    if (reason.empty()) return {MapRead::Outcome::missing, 0, ""};
    return {MapRead::Outcome::unreadable, 0, std::move(reason)};
  }
  std::copy(bytes->begin(), bytes->end(), reinterpret_cast<uint8_t*>(map.cells.data()));
  return {MapRead::Outcome::read, bytes->size(), ""};
}

platform::ReplaceResult write_map(const MapFile& file, const TerrainGrid& map,
                                  const platform::SaveProgress& progress) {
  const std::span<const uint8_t> cells = grid_bytes(map);
  return file.keeps_tail ? platform::replace_file_head(file.dos_name, cells, progress)
                         : platform::replace_file(file.dos_name, cells);
}

MapRead::Outcome load_map(TerrainGrid& map) {
  const MapRead read = read_map(kMapfileGen, map);
  if (read.outcome == MapRead::Outcome::read) return read.outcome;
  textcolor(kLightRed);
  cprintf("\n\r\n  Unable to open MAPFILE.GEN file for READING...");
  if (read.outcome == MapRead::Outcome::unreadable)
    cprintf("\n\r  MAPFILE.GEN: %s.", read.reason.c_str());
  return read.outcome;
}

platform::ReplaceResult save_map(const TerrainGrid& map) {
  platform::ReplaceResult result = write_map(kMapfileGen, map);
  if (result.ok()) return result;
  textcolor(kLightRed);
  if (result.outcome == platform::ReplaceResult::Outcome::open_failed) {
    cprintf("\n\r\n  Unable to open output file for write...");
    cprintf("\n\r  MAPFILE.GEN: %s.", result.reason.c_str());
  } else {
    cprintf("\n\r\n  Unable to write MAPFILE.GEN: %s...", result.reason.c_str());
  }
  return result;
}

}  // namespace grid

#include "grid/map_file.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "dos/console.h"
#include "dos/dos_files.h"
#include "dos/file_replacement.h"
#include "pc/colour_numbers.h"

namespace grid {

namespace {

constexpr const char* kMapFileName = "mapfile.gen";
using platform::colours::kLightRed;

}  // namespace

void load_map(TerrainGrid& map) {
  auto bytes = platform::read_file_prefix(kMapFileName, kMapCells);
  if (!bytes) {
    textcolor(kLightRed);
    cprintf("\n\r\n  Unable to open MAPFILE.GEN file for READING...");
    return;
  }
  std::copy(bytes->begin(), bytes->end(), reinterpret_cast<uint8_t*>(map.cells.data()));
}

bool save_map(const TerrainGrid& map) {
  std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(map.cells.data()),
                                 map.cells.size());
  platform::ReplaceResult result = platform::replace_file(kMapFileName, bytes);
  if (result.ok()) return true;
  textcolor(kLightRed);
  if (result.outcome == platform::ReplaceResult::Outcome::open_failed) {
    cprintf("\n\r\n  Unable to open output file for write...");
  } else {
    cprintf("\n\r\n  Unable to write MAPFILE.GEN: %s...", result.reason.c_str());
  }
  return false;
}

}  // namespace grid

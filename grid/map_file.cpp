#include "grid/map_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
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

using FileKind = platform::FileStatus::Kind;

bool file_exists(const MapFile& file) {
  return platform::file_status(file.dos_name).kind != FileKind::missing;
}

// The platform only says that the read failed; ask the file system why.
std::string why_unreadable(const MapFile& file) {
  const FileKind kind = platform::file_status(file.dos_name).kind;
  if (kind == FileKind::directory) return "it is a directory";
  // Opening a pipe could wait for a writer forever.
  if (kind != FileKind::regular) return "it is not a regular file";
  const std::string path = platform::dos_path(file.dos_name);
  std::FILE* opened = std::fopen(path.c_str(), "rb");
  if (opened == nullptr) return std::strerror(errno);
  std::fclose(opened);
  return "reading it failed";
}

}  // namespace

MapRead read_map(const MapFile& file, TerrainGrid& map) {
  const std::optional<std::vector<uint8_t>> bytes =
      platform::read_file_prefix(file.dos_name, kMapCells);
  if (!bytes) {
    if (!file_exists(file)) return {MapRead::Outcome::missing, 0, ""};
    return {MapRead::Outcome::unreadable, 0, why_unreadable(file)};
  }
  std::copy(bytes->begin(), bytes->end(), reinterpret_cast<uint8_t*>(map.cells.data()));
  return {MapRead::Outcome::read, bytes->size(), ""};
}

platform::ReplaceResult write_map(const MapFile& file, const TerrainGrid& map) {
  const std::span<const uint8_t> cells = grid_bytes(map);
  return file.keeps_tail ? platform::replace_file_head(file.dos_name, cells)
                         : platform::replace_file(file.dos_name, cells);
}

void load_map(TerrainGrid& map) {
  if (read_map(kMapfileGen, map).outcome == MapRead::Outcome::read) return;
  textcolor(kLightRed);
  cprintf("\n\r\n  Unable to open MAPFILE.GEN file for READING...");
}

bool save_map(const TerrainGrid& map) {
  const platform::ReplaceResult result = write_map(kMapfileGen, map);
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

#include "editor/map_file_bak.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "dos/dos_files.h"
#include "dos/file_replacement.h"
#include "editor/map_grid.h"

namespace qzedit {

namespace {

constexpr char kMapFileName[] = "MAPFILE.BAK";
constexpr size_t kMapBytes = size_t{kMapSide} * kMapSide;

using FileKind = platform::FileStatus::Kind;

bool MapFileExists() { return platform::file_status(kMapFileName).kind != FileKind::missing; }

// The platform only says that the read failed; ask the file system why.
std::string WhyUnreadable() {
  const std::string path = platform::dos_path(kMapFileName);
  const FileKind kind = platform::file_status(kMapFileName).kind;
  if (kind == FileKind::directory) return "it is a directory";
  // Opening a pipe could wait for a writer forever.
  if (kind != FileKind::regular) return "it is not a regular file";
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return std::strerror(errno);
  std::fclose(file);
  return "reading it failed";
}

// The whole file, so that a save can keep what lies beyond the map; nothing
// when it is missing.
std::optional<std::vector<uint8_t>> ReadWholeFile(std::string& reason) {
  if (!MapFileExists()) return std::vector<uint8_t>{};
  const platform::FileStatus status = platform::file_status(kMapFileName);
  std::optional<std::vector<uint8_t>> bytes =
      status.kind != FileKind::regular ? std::nullopt
                                       : platform::read_file_prefix(kMapFileName, status.size);
  if (!bytes) reason = WhyUnreadable();
  return bytes;
}

}  // namespace

std::vector<uint8_t> ReadMapFileBak() {
  if (!MapFileExists()) return {};
  std::optional<std::vector<uint8_t>> bytes = platform::read_file_prefix(kMapFileName, kMapBytes);
  if (!bytes) throw std::runtime_error("Could not read MAPFILE.BAK: " + WhyUnreadable());
  return *bytes;
}

std::string WriteMapFileBak() {
  std::string reason;
  std::optional<std::vector<uint8_t>> old_file = ReadWholeFile(reason);
  if (!old_file) return reason;

  std::vector<uint8_t> bytes;
  bytes.reserve(std::max(kMapBytes, old_file->size()));
  for (int row = 1; row <= kMapSide; ++row) {
    bytes.insert(bytes.end(), TerrainGrid.rows[row].begin(), TerrainGrid.rows[row].end());
  }
  if (old_file->size() > kMapBytes) {
    bytes.insert(bytes.end(), old_file->begin() + kMapBytes, old_file->end());
  }
  platform::ReplaceResult result = platform::replace_file(kMapFileName, bytes);
  return result.ok() ? "" : result.reason;
}

}  // namespace qzedit

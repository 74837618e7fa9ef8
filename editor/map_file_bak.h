// MAPFILE.BAK, the big map editor's map file: the grid's 150 rows of 150
// bytes one after the other, possibly followed by bytes the editor keeps
// but never reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qzedit {

// Up to the first 22500 bytes of the file; empty when it is missing or
// empty. A file that is there but cannot be read throws std::runtime_error
// naming it and the reason.
std::vector<uint8_t> ReadMapFileBak();

// Replaces the file with the grid's rows followed by the file's own bytes
// beyond the map. Empty on success, else the reason; on failure the old
// file stays as it was.
std::string WriteMapFileBak();

}  // namespace qzedit

// A map file named on the command line: MAPFILE.GEN, MAPFILE.BAK or any file
// of their layout, read as the programs read it; or, for "-", the standard
// input.
#pragma once

#include <cstddef>
#include <string>

#include "grid/terrain_grid.h"

namespace qzmap {

// The name that stands for the standard input, and for the standard output.
constexpr char kStandardStream[] = "-";

struct LoadedMap {
  grid::TerrainGrid grid;  // cells beyond a short file are unset
  size_t bytes = 0;        // how many cells the file filled, at most 22500
};

// The file the name stands for: the name itself where it exists, else a file
// of its folder whose name differs only in case, as the DOS programs found
// their files.
std::string input_path(const std::string& name);

// The name as messages show it.
std::string input_name(const std::string& name);

// The first 22500 bytes of the file, one cell each; bytes beyond are ignored.
// Throws Failure naming the file and the reason when it is missing, not a
// regular file or cannot be read; UsageError for a terminal as the input.
LoadedMap read_map(const std::string& name);

// The whole file, of at most most_bytes bytes; throws as read_map does, and
// Failure for a longer file.
std::string read_whole_input(const std::string& name, size_t most_bytes);

}  // namespace qzmap

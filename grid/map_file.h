// The two map files, MAPFILE.GEN of the generator and MAPFILE.BAK of the
// sysop editor: the 22500 bytes of the grid with no header. They share how
// they are read and replaced; they differ in their names and in that a save
// of MAPFILE.BAK keeps what the file holds beyond the map. Each program
// tells its own failures: the generator with load_map and save_map below,
// the editor in its map editor.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dos/file_replacement.h"
#include "grid/terrain_grid.h"

namespace grid {

struct MapFile {
  std::string_view dos_name;
  bool keeps_tail;  // a save keeps the file's bytes beyond the 22500th
  // Where work not yet saved goes when a program is ended from outside:
  // beside the map, under a name no DOS file can have.
  const char* recovery_name;
};

// The generator opens its file by the lower-case name; either is found
// whatever the case of its name.
inline constexpr MapFile kMapfileGen{"mapfile.gen", false, "MAPFILE.GEN.RECOVERED"};
inline constexpr MapFile kMapfileBak{"MAPFILE.BAK", true, "MAPFILE.BAK.RECOVERED"};

struct MapRead {
  enum class Outcome { read, missing, unreadable };
  Outcome outcome = Outcome::read;
  size_t cells = 0;    // how many leading cells the file filled
  std::string reason;  // why an existing file could not be read
};

// Fills the leading cells with up to the first 22500 bytes of the file, as
// they are; a short file leaves the other cells as they were. A missing or
// unreadable file leaves the grid alone.
MapRead read_map(const MapFile& file, TerrainGrid& map);

// Replaces the file with the grid, followed by the old file's bytes beyond
// the map where the file keeps them; the copying of those is told to the
// progress. On any failure the old file stays as it was and the result says
// why.
platform::ReplaceResult write_map(const MapFile& file, const TerrainGrid& map,
                                  const platform::SaveProgress& progress = {});

// MAPFILE.GEN as the generator uses it: failures are told on the text screen
// in light red at the cursor, and the run goes on.

// A missing or unreadable file leaves the grid alone and shows the load
// message, for an unreadable one with the reason on the next line; a short
// one fills the leading cells silently. Returns how the read went.
MapRead::Outcome load_map(TerrainGrid& map);

// Replaces MAPFILE.GEN with the grid. On any failure the old file stays as it
// was and the reason is shown: a file that cannot be opened for writing
// under the fixed message, with the reason on the next line. Returns how the
// write went (true when the file was written).
platform::ReplaceResult save_map(const TerrainGrid& map);

}  // namespace grid

// MAPFILE.GEN, the generator's map file: the 22500 bytes of the grid with no
// header. Failures are told on the text screen in light red at the cursor.
#pragma once

#include "grid/terrain_grid.h"

namespace grid {

// Fills the leading cells from the file; a short file leaves the other cells
// as they were, bytes after the 22500th are ignored. A missing or unreadable
// file leaves the grid alone and shows the load message.
void load_map(TerrainGrid& map);

// Replaces MAPFILE.GEN with the grid. On any failure the old file stays as it
// was and the reason is shown. Returns whether the file was written.
bool save_map(const TerrainGrid& map);

}  // namespace grid

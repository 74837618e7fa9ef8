// A MAPFILE.GEN that is there but could not be read at the load (no read
// permission, a directory, a pipe, a device, a link to nothing): the map on
// view is not what the file holds, so the sysop is told and waits on it, and
// no save replaces the file without a Y.
#pragma once

namespace mapgen {

// Under the load message and its reason: waits for a key, so both are read
// before the map view clears them.
void hold_load_message();

// True when a save may write MAPFILE.GEN: it was read (or is new), or the
// sysop answers Y to replacing it. The question names the file and says that
// its content would be replaced; the text one is asked at the cursor, each
// line on a row of its own, the VGA one below the grid, wiped afterwards.
bool text_replace_allowed();
bool vga_replace_allowed();

// save_map from a tile editor, asking first with the question given; a
// written file holds the sysop's map, so a later save asks no more. Returns
// whether the file was written.
bool save_from_editor(bool (*replace_allowed)());

}  // namespace mapgen

// BIGMAPED, the big map editor of MAPFILE.BAK, entered from the Setup
// dialog's Map Edit button.
#pragma once

namespace qzedit {

// One visit: EGA graphics with the help and map pages, F1 and F10 armed,
// the edit loop until Q and the save prompt. Returns in 80-column text mode
// with colours 7 on 0. The Setup form has been discarded by the caller.
// A map file that cannot be read or created throws std::runtime_error.
void RunMapEditor();

// Fills the grid from MAPFILE.BAK; a short file fills the leading rows and
// leaves the rest water. A missing or empty file is written as the all-water
// map at once.
void LoadMapFile();
// DrawMapFrame, then the land, forest, mountain and swamp cells; everything
// else shows as the blue background.
void RedrawMap();
// Blue background, the page cleared, the light-blue and yellow guide lines.
void DrawMapFrame();
// Plots every cell of the grid that holds the code.
void DrawTerrainCode(int code);
// "Save changes (Y/n)? " in text mode: anything but N writes the map; a
// failed write tells why and asks again.
void SaveMapPrompt();

}  // namespace qzedit

// BIGMAPED, the big map editor of MAPFILE.BAK, entered from the Setup
// dialog's Map Edit button.
#pragma once

#include <string>

namespace qzedit {

// One visit: EGA graphics with the help and map pages, F1 and F10 armed,
// the edit loop until Q and the save prompt. Returns in 80-column text mode
// with colours 7 on 0. The Setup form has been discarded by the caller.
// A map file that cannot be read or created ends the visit before the edit
// loop: the reason is shown in a message box in text mode, and the result
// is false.
bool RunMapEditor();

// Fills the grid from MAPFILE.BAK; a short file fills the leading rows and
// leaves the rest water. A missing or empty file is written as the all-water
// map at once. False, with the reason naming the file, when the file cannot
// be read or created.
bool LoadMapFile(std::string& reason);
// DrawMapFrame, then the land, forest, mountain and swamp cells; everything
// else shows as the blue background.
void RedrawMap();
// Blue background, the page cleared, the light-blue and yellow guide lines.
void DrawMapFrame();
// Plots every cell of the grid that holds the code.
void DrawTerrainCode(int code);
// "Save changes (Y/n)? " in text mode: anything but N writes the map; a
// failed write tells why and asks again, and N after it gives the run the
// status 1. A save that takes longer than a second shows how far it got.
void SaveMapPrompt();

}  // namespace qzedit

// The text tile editor: a cursor over the map window that paints every cell
// it enters in the chosen terrain, with its key legend right of the window.
#pragma once

namespace mapgen {

// Shows the current mode and the editor's key legend.
void ansi_disp_mode(char mode);
// Runs until Esc; the window is already drawn.
void ansi_edit();

}  // namespace mapgen

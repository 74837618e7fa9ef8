// The text screen QZMAPGEN shows until the map appears: the title frame, the
// generator's status fields, and disp_map, which hands over to the map view.
#pragma once

#include <cstdint>

namespace mapgen {

// Screen rows of the four terrain lines of the status area.
enum class StatusRow : int { ocean = 13, forest = 15, swamp = 17, mountain = 19 };

// Hides the cursor, clears the screen and draws the frame and its texts.
void draw_title_frame();

// The generator's labels, before anything is read or generated.
void show_status_labels();
// The configuration file's message in the "Config File Info:" field.
void show_config_message(const char* message);
// "VGA" or "ANSI", from vid_typ.
void show_video_parameter();
// The numbers the configuration file gave, also where the defaults apply.
void show_percentages();
// The cell quotas in the Total column.
void show_totals();
// Rewrites one Remaining field.
void show_remaining(StatusRow row, int32_t value);

// Clears the screen and shows the map: the viewer runs until the sysop quits,
// or, with the edit switch, the window is drawn and the editor takes over.
void disp_map();

}  // namespace mapgen

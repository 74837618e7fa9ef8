// The text screen QZMAPGEN shows until the map appears: the title frame, the
// generator's status fields, and disp_map, which hands over to the map view.
#pragma once

#include <climits>
#include <cstdint>

#include "dos/video_memory.h"
#include "pc/text_screen.h"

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

// A Remaining field while a walk refreshes it at every step, some 12000
// times a map. Its first refresh writes the whole field; from then until the
// walk ends nothing else writes to the screen, so the field, the cursor and
// the colour stay as its last refresh left them, and a new number only
// stores the digits that differ. A number the field shows already changes
// nothing.
class RemainingField {
 public:
  explicit RemainingField(StatusRow row) : row_(row) {}
  RemainingField(const RemainingField&) = delete;
  RemainingField& operator=(const RemainingField&) = delete;

  void show(int32_t value) {
    if (value != shown_.value) show_step(value);
  }

  // show(), for a walk whose every step may or may not count down by one:
  // the units digit is stored and the screen told at each step, changed or
  // not, so that the step has no branch on a change. Most refreshes count
  // down by no more than the units digit shows: that digit alone changes,
  // here in line.
  void show_step(int32_t value) {
    const uint32_t drop = static_cast<uint32_t>(shown_.value) - static_cast<uint32_t>(value);
    if (static_cast<int64_t>(drop) <= shown_.units_digit) [[likely]] {
      shown_.units->ch = static_cast<uint8_t>(shown_.units->ch - drop);
      shown_.units_digit -= static_cast<int32_t>(drop);
      shown_.value = value;
      platform::video_memory_written();
    } else {
      shown_ = updated(row_, shown_, value);
    }
  }

  // What the field shows, and where. Sixteen bytes, handed to and from the
  // refreshes out of line in registers: the field never leaves the walk's
  // registers for memory, so a step does not load and store it.
  struct Shown {
    // No count shown is this low, so none is taken for the field's number
    // before the first write.
    int32_t value = INT32_MIN;
    // The digit the units cell shows while value fits the field (-1 when it
    // does not, which keeps every refresh off the way in line).
    int32_t units_digit = -1;
    // The field's units cell on the screen while value fits the field.
    platform::Cell* units = nullptr;
  };

 private:
  static Shown updated(StatusRow row, Shown shown, int32_t value);

  StatusRow row_;
  Shown shown_;
};

// Clears the screen and shows the map: the viewer runs until the sysop quits,
// or, with the edit switch, the window is drawn and the editor takes over.
void disp_map();

}  // namespace mapgen

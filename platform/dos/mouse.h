// The mouse, as a DOS mouse driver gave it to the programs: each press and
// release of a button, each move with a button held and each turn of the
// wheel, queued beside the key bytes (see key_queue.h), at a position in the
// screen's own coordinates: a text column and row from 1 in the text mode, a
// pixel of the page on view from 0 in a graphics mode. A terminal that
// reports the mouse and the desktop window report it; where nothing does, no
// event ever comes.
#pragma once

#include "pc/key_queue.h"

namespace platform {

// Asks the display to report the mouse, or to stop.
void set_mouse_reporting(bool on);

// Shows the screen and waits (without using the CPU) until a key byte or a
// mouse event is queued.
void wait_for_key_or_mouse();

// True when a mouse event is waiting and came before every key byte still
// waiting; never blocks.
bool mouse_event_waiting();
// The oldest mouse event, which must be waiting.
MouseEvent read_mouse_event();

}  // namespace platform

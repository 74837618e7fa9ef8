// Mouse clicks for the forms: a terminal that reports the mouse sends each
// press of the left button, and it is queued beside the key bytes (see
// key_queue.h). Where nothing reports the mouse, no click ever comes.
#pragma once

namespace platform {

// Asks the display to report mouse clicks, or to stop.
void set_mouse_reporting(bool on);

// Shows the screen and waits (without using the CPU) until a key byte or a
// mouse click is queued.
void wait_for_key_or_click();

}  // namespace platform

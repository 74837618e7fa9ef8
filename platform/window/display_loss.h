// A desktop display that goes away under an open window (the X server ends,
// an ssh -X forwarding drops). Xlib would end the whole program there; the
// window presenter instead gives the window up, as if it had been closed,
// and the program goes on in the terminal.
#pragma once

#include <csetjmp>

namespace platform {

// Takes over Xlib's handler of a broken display connection; called once the
// window's connection is open. Does nothing where Xlib is not in use.
void watch_display_connection();

// True once a display connection broke: no window is opened again.
bool display_was_lost();

// The place a broken connection returns to, while `armed`: the window's
// calls into SDL run between arming and disarming, so their frames hold
// nothing that needs a destructor.
struct DisplayGuard {
  sigjmp_buf resume;
  bool armed = false;
};
DisplayGuard& display_guard();

}  // namespace platform

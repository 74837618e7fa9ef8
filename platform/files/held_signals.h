// Holds every signal that can be held while a file is written, so a save
// is never cut short by one: it ends first, then the signal takes its
// course.
#pragma once

#include <signal.h>

namespace platform::files {

// While one exists, every catchable signal waits, but those a fault raises
// (a program cannot go on past them). A file-size limit or a closed pipe
// met meanwhile shows as the write's failure (EFBIG, EPIPE) instead of
// ending the program; their signals are dropped when the hold ends.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
  sigset_t pending_before_;
};

}  // namespace platform::files

// The signals that concern the terminal. Ending signals (Ctrl-C, Ctrl-\,
// SIGTERM, SIGHUP) and fatal ones (SIGSEGV, SIGABRT, ...) give the terminal
// back, then take their usual course. Ctrl-Z gives it back, stops, and takes
// it again on continuing; a continue or a window size change asks the
// presenter to draw everything anew.
#pragma once

#include <signal.h>

namespace platform {

// Installs the handlers (a signal found ignored, as under nohup, stays
// ignored) and a std::terminate handler that gives the terminal back first.
void install_terminal_signals();
// Puts back the handlers found at install time.
void remove_terminal_signals();

// Called with the signal's number when an ending or fatal signal comes,
// before the terminal is given back: from the handler, so only
// async-signal-safe work. Null calls nothing.
void set_ending_signal_hook(void (*hook)(int signal_number));

// Becomes readable when an event is waiting, so a blocked wait for a key
// wakes up.
int terminal_events_fd();

struct TerminalEvents {
  bool resized = false;  // the window size changed
  bool resumed = false;  // the program continues after a stop
};
// The events since the last call; empties the wake-up descriptor.
TerminalEvents take_terminal_events();

// While one exists, the terminal signals wait: no handler runs and Ctrl-Z
// does not stop the program. Held around every write to the terminal.
class TerminalSignalsHeld {
 public:
  TerminalSignalsHeld();
  ~TerminalSignalsHeld();
  TerminalSignalsHeld(const TerminalSignalsHeld&) = delete;
  TerminalSignalsHeld& operator=(const TerminalSignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace platform

// Giving the terminal back from anywhere: the normal end, a signal handler,
// std::terminate. The bytes that restore the screen are kept ready in a
// static buffer, because a signal handler may not build them.
#pragma once

#include <string>

namespace platform {

// The terminal writing to output_fd is now the program's (raw mode is on).
void terminal_taken(int output_fd);
// The presenter has given the terminal back in the normal way.
void terminal_released();

// The bytes to write when the terminal is given back suddenly; set after
// every batch of output, with the terminal signals blocked.
void set_restore_sequence(const std::string& bytes);

// Async-signal-safe. Once per take: writes the restore sequence, puts back
// the saved line settings, drops unread input. A no-op when not taken.
void give_terminal_back();
// Async-signal-safe. Raw mode again when the program continues after a stop
// (the shell may have changed the settings meanwhile); nothing once released.
void take_terminal_again();

}  // namespace platform

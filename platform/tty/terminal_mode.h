// The terminal's line settings (termios): kept as they were found, the raw
// mode the programs need, and back. All but save_terminal_mode are
// async-signal-safe, for the signal handlers that give the terminal back.
#pragma once

#include <termios.h>

namespace platform {

// The settings for reading single keys: no line editing, no echo, no flow
// control, bytes passed through as they are; output without any translation
// ("\n" is a pure line feed). ISIG stays on, so Ctrl-C, Ctrl-Z and Ctrl-backslash
// raise their signals, but with NOFLSH: a signal key must not throw away
// output already written, which could cut an escape sequence in half.
termios raw_mode_of(const termios& found);

// Remembers the settings of the terminal on fd as they are now; false when fd
// is not a terminal.
bool save_terminal_mode(int fd);
bool terminal_mode_saved();
// Puts the terminal into raw mode (raw_mode_of the saved settings).
void enter_raw_mode();
// Puts back the saved settings once the output written so far has gone out.
void restore_terminal_mode();
// Drops the bytes typed but not read, so they do not reach the shell.
void discard_unread_input();

}  // namespace platform

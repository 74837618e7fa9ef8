// The program's hold on the screen and the keyboard: taken at the start of
// main, given back at its end or before a line is written under the shell
// prompt.
#pragma once

namespace platform {

// Shows the last screen and restores the terminal; safe to call twice.
void finish_display();

// Flushes the standard output; when that fails, or the screen's text of a
// run without a terminal could not be written there, says so on standard
// error under the program's name and returns 1, else 0.
int finish_standard_output(const char* program);

// True when keys can be read from a person at a screen.
bool display_is_interactive();

// Starts the display and finishes it on every way out of a scope, also by an
// exception.
class DisplaySession {
 public:
  DisplaySession();
  ~DisplaySession() { finish_display(); }
  DisplaySession(const DisplaySession&) = delete;
  DisplaySession& operator=(const DisplaySession&) = delete;
};

}  // namespace platform

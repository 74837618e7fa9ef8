// Built only by the test that expects its build to fail: the programs' code
// sees no terminal device.
#include "tty/terminal_mode.h"

int main() { return platform::terminal_mode_saved() ? 0 : 1; }

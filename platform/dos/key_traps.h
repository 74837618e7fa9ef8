// Handlers for function keys that run between two steps of the program, as
// the DOS key traps did: the key is taken from the keyboard by the handler
// and never reaches the program.
#pragma once

namespace platform {

// Installs the handler of a function key (by its scan code); it runs only
// once the traps are armed.
void install_key_trap(int scan_code, void (*handler)());
void arm_key_traps();

// Runs the handler of an armed trap for this scan code; false when there is
// none. Called by the keyboard when an extended key is taken.
bool run_key_trap(int scan_code);

}  // namespace platform

// The command line: one-letter switches V, G, L, E and A in either case.
#pragma once

namespace mapgen {

// Sets the run flags from the arguments and the reasons for rejecting them
// in invalid_sw.
void parse_switches(int argc, const char* const* argv);

// Prints why the switches were rejected and how to call the program, at the
// cursor in the current colour.
void print_usage();

}  // namespace mapgen

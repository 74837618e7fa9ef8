// One run of QZMAPGEN: the switches, then generate or load, then save at
// once or show, edit and offer to save.
#pragma once

namespace mapgen {

// Returns the exit status: 0, or 1 when the run could not do what the
// switches asked (no terminal for a view, no graphics for the VGA view, a
// failed final save).
int qzmapgen_main(int argc, const char* const* argv);

}  // namespace mapgen

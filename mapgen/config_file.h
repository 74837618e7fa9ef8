// QZMAPGEN.CFG: one number per line; lines 2-5 are the water, mountain,
// swamp and forest percentages. The file is only read.
#pragma once

#include <cstdint>

namespace mapgen {

// Reads the leading number of each of the first five lines into in_cfg and
// returns how many lines were read (0-5).
int32_t read_cfg();

// Sets the four effective percentages from in_cfg and the count read, and
// shows the message that says how much of the file was used.
void settle_percentages(int32_t count);

}  // namespace mapgen

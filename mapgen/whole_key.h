// One whole key from the keyboard, for questions and pauses: an extended
// key's scan code would otherwise be left over and taken as the next key.
#pragma once

namespace mapgen {

// The byte of a character key, or 0 for an extended key (its scan code is
// read with it).
int read_whole_key();

}  // namespace mapgen

// What the terminal's description in the terminfo database (named by TERM)
// says of the two things the screens depend on: how many colours it shows
// and whether erasing paints in the background colour set.
#pragma once

namespace platform {

struct TerminalDescription {
  int colours = 8;  // terminfo `colors`
  // terminfo `bce`: an erase paints in the background colour set, not in
  // the terminal's own. GNU screen's `screen` has it not.
  bool background_erase = true;
};

// The description of the terminal named; one that terminfo does not know
// (a name from another machine, over ssh) is taken to erase in colour, as
// most do, and to show 256 colours where its name ends in "-256color".
TerminalDescription terminal_description(const char* term);

}  // namespace platform

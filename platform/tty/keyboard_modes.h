// The keyboard modes a run switches on, and what puts them back as they were.
//
// Stock xterm and mlterm send Alt+letter as a character of their own in a
// UTF-8 locale (Alt+S as "ó"), which cannot be told from a typed one. Their
// private modes 1036 (metaSendsEscape) and 1039 (altSendsEscape) make them
// send Esc and the letter, the form the key decoder reads. The state found is
// saved first (XTSAVE) and brought back at the end (XTRESTORE), so a terminal
// set up that way by its user stays so; terminals that know neither mode
// already send Esc and the letter, and ignore both sequences.
#pragma once

namespace platform {

inline constexpr char kAltKeysAsEscape[] = "\x1b[?1036;1039s\x1b[?1036;1039h";
inline constexpr char kKeyboardModesRestored[] = "\x1b[?1036;1039r";

}  // namespace platform

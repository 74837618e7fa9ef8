// What the environment allows show to write: colours, and UTF-8.
#pragma once

namespace qzmap {

// False where NO_COLOR is set (to anything but nothing) or TERM is "dumb".
bool colours_wanted();

// Whether the locale's characters are UTF-8 (LC_ALL, LC_CTYPE, LANG).
bool locale_has_utf8();

}  // namespace qzmap

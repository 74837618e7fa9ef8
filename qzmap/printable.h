// Names from the command line as messages show them: a control byte in a
// file name must not reach the terminal.
#pragma once

#include <string>
#include <string_view>

namespace qzmap {

// The text with every control byte shown as '?'.
std::string printable(std::string_view text);

}  // namespace qzmap

// The presenter for a real terminal: raw keyboard, diffed output, the
// terminal restored on every way out.
#pragma once

#include <memory>

#include "display/presenter.h"

namespace platform {

// Takes over the terminal when standard input and output are one; plain text
// lines on standard output otherwise.
std::unique_ptr<Presenter> make_terminal_presenter();

}  // namespace platform

// The presenter for a real terminal: raw keyboard, diffed output, the
// terminal restored on every way out.
#pragma once

#include <memory>

#include "presenter.h"

namespace platform {

// Takes over the terminal on standard input and output.
std::unique_ptr<Presenter> make_terminal_presenter();

}  // namespace platform

// The presenter of a run: chosen at the start, reached by every write to the
// screen and every wait for a key, finished once at the end.
#pragma once

#include <memory>

#include "display/presenter.h"

namespace platform {

// Replaces the active presenter; the previous one is dropped without finishing.
void install_presenter(std::unique_ptr<Presenter> presenter);
// The active presenter; plain text on standard output until one is chosen.
Presenter& presenter();

// Chooses the presenter for a program run: the terminal when standard input
// and output are one, plain text lines otherwise.
void start_presenter();
// Shows the last screen and gives the device back; safe to call twice.
void finish_presenter();

}  // namespace platform

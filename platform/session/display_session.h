// The presenter of a run: chosen at the start, reached by every write to the
// screen and every wait for a key, finished once at the end.
#pragma once

#include <memory>

#include "display/presenter.h"

namespace platform {

// Replaces the active presenter; the previous one is dropped without finishing.
void install_presenter(std::unique_ptr<Presenter> presenter);

namespace detail {
// The active presenter, for the way in: every write to the screen asks for it.
inline Presenter* current_presenter = nullptr;
// Installs plain text on standard output and returns it.
Presenter& install_plain_presenter();
}  // namespace detail

// The active presenter; plain text on standard output until one is chosen.
inline Presenter& presenter() {
  if (detail::current_presenter == nullptr) [[unlikely]] return detail::install_plain_presenter();
  return *detail::current_presenter;
}

// Chooses the presenter for a program run: the terminal when standard input
// and output are one, plain text lines otherwise.
void start_presenter();
// Shows the last screen and gives the device back; safe to call twice.
void finish_presenter();

}  // namespace platform

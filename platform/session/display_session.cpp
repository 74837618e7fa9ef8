#include "session/display_session.h"

#include <cstdio>

#include "pc/text_screen.h"
#include "session/plain_presenter.h"
#include "session/terminal_presenter.h"

namespace platform {

namespace {

// Made at first use, so it is destroyed at exit before the text screen it
// may still show.
std::unique_ptr<Presenter>& active() {
  static std::unique_ptr<Presenter> presenter;
  return presenter;
}

bool finished = false;

}  // namespace

void install_presenter(std::unique_ptr<Presenter> presenter) {
  active() = std::move(presenter);
  detail::current_presenter = active().get();
  text_screen().followed = detail::current_presenter->follows_changes();
  finished = false;
}

Presenter& detail::install_plain_presenter() {
  install_presenter(std::make_unique<PlainPresenter>(stdout));
  return *current_presenter;
}

void start_presenter() { install_presenter(make_terminal_presenter()); }

void finish_presenter() {
  if (finished || !active()) return;
  finished = true;
  active()->finish(text_screen());
}

}  // namespace platform

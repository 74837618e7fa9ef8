#include <unistd.h>

#include <cstdio>

#include "plain_presenter.h"
#include "presenter.h"
#include "terminal_presenter.h"

namespace platform {

namespace {

std::unique_ptr<Presenter>& active() {
  static std::unique_ptr<Presenter> presenter;
  return presenter;
}

bool finished = false;

}  // namespace

void install_presenter(std::unique_ptr<Presenter> presenter) {
  active() = std::move(presenter);
  finished = false;
}

Presenter& presenter() {
  if (!active()) install_presenter(std::make_unique<PlainPresenter>(stdout));
  return *active();
}

void start_display() {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
    install_presenter(make_terminal_presenter());
  } else {
    install_presenter(std::make_unique<PlainPresenter>(stdout));
  }
}

void finish_display() {
  if (finished || !active()) return;
  finished = true;
  active()->finish(text_screen());
}

bool display_is_interactive() { return presenter().interactive(); }

}  // namespace platform

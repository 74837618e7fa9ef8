#include "session/headless_presenter.h"

#include "session/display_session.h"

namespace platform {

void HeadlessPresenter::wait_for_key(TextScreen& screen, KeyQueue& keys) {
  show(screen);
  if (source_) source_(screen, keys);
  if (keys.empty() && !keys.has_mouse()) throw OutOfScriptedKeys();
}

// cppcheck-suppress unusedFunction ; for the tests, benchmarks and fuzzers, which show nothing
HeadlessPresenter& use_headless_display(HeadlessPresenter::KeySource source) {
  text_screen() = TextScreen{};
  key_queue().clear();
  auto headless = std::make_unique<HeadlessPresenter>(std::move(source));
  HeadlessPresenter& result = *headless;
  install_presenter(std::move(headless));
  return result;
}

}  // namespace platform

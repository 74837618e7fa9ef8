// The presenter of in-process tests: nothing is shown; keys come from a
// script the test supplies.
#pragma once

#include <functional>
#include <stdexcept>

#include "display/presenter.h"

namespace platform {

// Thrown when the program waits for a key that the test never supplied.
struct OutOfScriptedKeys : std::runtime_error {
  OutOfScriptedKeys()
      : std::runtime_error("the program waited for a key that the test did not supply") {}
};

class HeadlessPresenter : public Presenter {
 public:
  // Called when the program waits for a key and the queue is empty; it may
  // look at the screen and queue more keys.
  using KeySource = std::function<void(const TextScreen&, KeyQueue&)>;

  explicit HeadlessPresenter(KeySource source = {}) : source_(std::move(source)) {}

  void show(TextScreen&) override { ++shows_; }
  void wait_for_key(TextScreen& screen, KeyQueue& keys) override;
  void finish(TextScreen&) override { finished_ = true; }
  bool interactive() const override { return true; }
  // The tests read the adapter's framebuffers instead.
  bool can_show_graphics() const override { return true; }

  int shows() const { return shows_; }
  bool finished() const { return finished_; }

 private:
  KeySource source_;
  int shows_ = 0;
  bool finished_ = false;
};

// Resets the screen and the key queue and installs a headless presenter;
// returns it for the test to inspect.
HeadlessPresenter& use_headless_display(HeadlessPresenter::KeySource source = {});

}  // namespace platform

// The presenter for a run without a terminal (output to a pipe or a file):
// no escape sequence is written, only plain text lines. Graphics can still be
// shown in a window on a reachable display, with the keys typed there.
#pragma once

#include <cstdio>
#include <memory>

#include "display/graphics_presenter.h"
#include "display/presenter.h"
#include "image/headless_png.h"

namespace platform {

// The errno of a failed write of the text to the standard output (a full
// disk, a closed pipe), 0 while none failed.
int plain_output_error();

class PlainPresenter : public Presenter {
 public:
  explicit PlainPresenter(std::FILE* out) : out_(out) {}

  void show(TextScreen&) override;
  void screen_changed(TextScreen& screen) override;
  // While a graphics mode is on, changes are shown in the window at its pace.
  bool follows_changes() const override { return graphics_ != nullptr; }
  // Keys come from the window of a graphics mode; otherwise this is reached
  // only when a program forgot to ask whether keys can be read.
  void wait_for_key(TextScreen& screen, KeyQueue& keys) override;
  void poll_keys(KeyQueue& keys) override;
  // Text written in line is replayed; a full screen is written as its rows,
  // trailing blanks and blank rows at the end left out.
  void finish(TextScreen& screen) override;
  bool interactive() const override { return false; }
  // Only in a window (opened at the first question and kept for the mode
  // switch), or headless when asked for.
  bool can_show_graphics() const override;
  void video_mode_changed(GraphicsAdapter& adapter) override;

 private:
  std::FILE* out_;
  mutable std::unique_ptr<GraphicsPresenter> window_;
  mutable bool window_tried_ = false;
  GraphicsAdapter* graphics_ = nullptr;  // while a graphics mode is on
  HeadlessPng headless_png_;
  long last_show_ms_ = 0;
};

}  // namespace platform

// The presenter for a run without a terminal (output to a pipe or a file):
// no escape sequence is written, only plain text lines.
#pragma once

#include <cstdio>

#include "presenter.h"

namespace platform {

class PlainPresenter : public Presenter {
 public:
  explicit PlainPresenter(std::FILE* out) : out_(out) {}

  void show(TextScreen&) override {}
  // Reached only when a program forgot to ask whether keys can be read.
  void wait_for_key(TextScreen& screen, KeyQueue& keys) override;
  // Text written in line is replayed; a full screen is written as its rows,
  // trailing blanks and blank rows at the end left out.
  void finish(TextScreen& screen) override;
  bool interactive() const override { return false; }

 private:
  std::FILE* out_;
};

}  // namespace platform

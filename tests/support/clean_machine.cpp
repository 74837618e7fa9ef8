#include "clean_machine.h"

#include "display/graphics_presenter.h"
#include "dos/machine.h"
#include "pc/graphics_adapter.h"
#include "pc/keys.h"
#include "pc/key_queue.h"
#include "pc/text_screen.h"

namespace test_support {

namespace {

// The text screen cleared in light grey on black, no key queued, the adapter
// in text mode, the DOS state at its defaults, no key trap and Esc as the
// window's close key; the presenter stays.
void reset_machine() {
  platform::text_screen() = platform::TextScreen{};
  platform::key_queue().clear();
  platform::graphics_adapter() = platform::GraphicsAdapter{};
  platform::dos_state() = platform::DosState{};
  platform::set_window_close_key(platform::keys::kEsc);
}

}  // namespace

platform::HeadlessPresenter& use_clean_machine(platform::HeadlessPresenter::KeySource source) {
  reset_machine();
  return platform::use_headless_display(std::move(source));
}

void MachineTest::SetUp() {
  scratch_.emplace(prefix_);
  use_clean_machine();
}

void MachineTest::TearDown() { scratch_.reset(); }

}  // namespace test_support

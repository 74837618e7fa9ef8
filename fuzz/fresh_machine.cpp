#include "fuzz/fresh_machine.h"

#include <utility>

#include "display/graphics_presenter.h"
#include "dos/machine.h"
#include "pc/graphics_adapter.h"
#include "pc/key_queue.h"
#include "pc/keys.h"
#include "pc/text_screen.h"

namespace fuzz_support {

platform::HeadlessPresenter& use_fresh_machine(platform::HeadlessPresenter::KeySource source) {
  platform::graphics_adapter() = platform::GraphicsAdapter{};
  platform::dos_state() = platform::DosState{};
  platform::set_window_close_key(platform::keys::kEsc);
  // Clears the screen and the key queue too.
  return platform::use_headless_display(std::move(source));
}

}  // namespace fuzz_support

#include "dos/machine.h"

#include "display/graphics_presenter.h"
#include "pc/graphics_adapter.h"
#include "pc/key_queue.h"
#include "pc/keys.h"
#include "pc/text_screen.h"

namespace platform {

DosState& dos_state() {
  static DosState state;
  return state;
}

// cppcheck-suppress unusedFunction ; the tests, fuzzers and benchmarks start from it
void reset_machine() {
  text_screen() = TextScreen{};
  key_queue().clear();
  graphics_adapter() = GraphicsAdapter{};
  dos_state() = DosState{};
  set_window_close_key(keys::kEsc);
}

}  // namespace platform

#include "display/graphics_presenter.h"

#include "pc/keys.h"

namespace platform {

namespace {

// Esc, the key that leaves most graphics screens.
uint8_t close_key = keys::kEsc;

}  // namespace

void set_window_close_key(uint8_t key) { close_key = key; }
uint8_t window_close_key() { return close_key; }

}  // namespace platform

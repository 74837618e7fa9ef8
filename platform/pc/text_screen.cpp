#include "pc/text_screen.h"

namespace platform {

namespace {

// Constant-initialised, so no call pays for a guard of first use.
constinit TextScreen the_screen;

}  // namespace

TextScreen& text_screen() { return the_screen; }

}  // namespace platform

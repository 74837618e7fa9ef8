// Every input of a fuzzer that runs program code starts from the machine as
// after power-on, on the headless display.
#pragma once

#include "session/headless_presenter.h"

namespace fuzz_support {

// Resets the screen, the keys, the graphics adapter and the DOS state, and
// installs a headless presenter whose keys come from the source.
platform::HeadlessPresenter& use_fresh_machine(platform::HeadlessPresenter::KeySource source = {});

}  // namespace fuzz_support

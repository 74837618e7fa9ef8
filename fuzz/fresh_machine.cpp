#include "fuzz/fresh_machine.h"

#include <utility>

#include "dos/machine.h"

namespace fuzz_support {

platform::HeadlessPresenter& use_fresh_machine(platform::HeadlessPresenter::KeySource source) {
  platform::reset_machine();
  return platform::use_headless_display(std::move(source));
}

}  // namespace fuzz_support

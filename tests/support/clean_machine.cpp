#include "clean_machine.h"

#include "dos/machine.h"

namespace test_support {

platform::HeadlessPresenter& use_clean_machine(platform::HeadlessPresenter::KeySource source) {
  platform::reset_machine();
  return platform::use_headless_display(std::move(source));
}

void MachineTest::SetUp() {
  scratch_.emplace(prefix_);
  use_clean_machine();
}

void MachineTest::TearDown() { scratch_.reset(); }

}  // namespace test_support

// Every in-process test starts from the same machine: as after power-on, on
// the headless display, in an empty scratch working directory.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scratch_directory.h"
#include "session/headless_presenter.h"

namespace test_support {

// Resets the whole machine and installs a headless presenter whose keys come
// from the source; returns it for the test to inspect.
platform::HeadlessPresenter& use_clean_machine(platform::HeadlessPresenter::KeySource source = {});

class MachineTest : public ::testing::Test {
 protected:
  explicit MachineTest(std::string prefix = "qz-test") : prefix_(std::move(prefix)) {}
  void SetUp() override;
  void TearDown() override;

  const std::string& directory() const { return scratch_->path(); }

 private:
  std::string prefix_;
  std::optional<ScratchDirectory> scratch_;
};

}  // namespace test_support

// What the QZMAPGEN tests share: a fresh program state on the headless
// display in an empty temporary working directory, key scripts, files, the
// screen as text, and children that drop root privileges.
#pragma once

#include <gtest/gtest.h>

#include "child_process.h"
#include "clean_machine.h"
#include "screen_contents.h"
#include "scripted_keys.h"
#include "test_files.h"

namespace mapgen_test {

// A clean machine in a scratch directory, and the program's state as at
// its start.
class MapgenTest : public test_support::MachineTest {
 protected:
  MapgenTest() : MachineTest("qzmapgen-test") {}
  void SetUp() override;
};

using test_support::colour_at;
using test_support::queue_keys;
using test_support::queue_text;
using test_support::read_file;
using test_support::run_as_nobody;
using test_support::run_in_child;
using test_support::screen_row;
using test_support::screen_text;
using test_support::whole_screen;
using test_support::write_file;

}  // namespace mapgen_test

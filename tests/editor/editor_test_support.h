// What the QZEDIT tests share: a fresh program state on the headless display
// in an empty temporary working directory, key scripts, files, and children
// that drop root privileges.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "child_process.h"
#include "clean_machine.h"
#include "pc/keys.h"
#include "screen_contents.h"
#include "scripted_keys.h"
#include "test_files.h"

namespace qzedit_test {

// A clean machine in a scratch directory, and the program's state as at
// its start.
class EditorTest : public test_support::MachineTest {
 protected:
  EditorTest() : MachineTest("qzedit-test") {}
  void SetUp() override;
  void TearDown() override;
};

using platform::keys::kEnter;
using platform::keys::kEsc;
using platform::keys::kTab;

using test_support::queue_keys;
using test_support::queue_text;
using test_support::read_file;
using test_support::run_as_nobody;
using test_support::run_in_child;
using test_support::screen_text;
using test_support::write_file;

// Alt with a letter, as the keyboard sends it: 0 and the letter's scan code.
void queue_alt(char letter);
// Runs when the program waits for a key and the script is used up; the
// check may queue more keys.
void when_keys_run_out(std::function<void()> check);

// A record of QZ.SYS: the 15 leading bytes, then the names padded to 25.
std::string sysop_record(const std::string& leading, const std::string& bbs,
                         const std::string& sysop);

}  // namespace qzedit_test

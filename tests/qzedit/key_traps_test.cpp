#include "key_traps.h"

#include <gtest/gtest.h>

#include "editor_test_support.h"
#include "headless_presenter.h"
#include "keyboard.h"

namespace {

using qzedit_test::queue_keys;
using qzedit_test::run_in_child;

int f1_runs = 0;
void count_f1() { ++f1_runs; }

// Traps stay armed for the rest of a process, so each case has its own.
TEST(KeyTrapsTest, AnInstalledTrapLetsItsKeyThroughUntilArmed) {
  EXPECT_EQ(run_in_child([] {
              platform::use_headless_display();
              platform::install_key_trap(59, count_f1);
              queue_keys({0, 59, 'x'});
              bool through = getch() == 0 && getch() == 59 && getch() == 'x';
              return through && f1_runs == 0 ? 0 : 1;
            }),
            0);
}

TEST(KeyTrapsTest, AnArmedTrapTakesItsKeyAndOthersPass) {
  EXPECT_EQ(run_in_child([] {
              platform::use_headless_display();
              platform::install_key_trap(59, count_f1);
              platform::arm_key_traps();
              queue_keys({0, 59, 0, 59, 0, 60, 'x', 0, 59});
              bool rest_passes = getch() == 0 && getch() == 60 && getch() == 'x';
              bool f1_taken_by_poll = !kbhit();
              return rest_passes && f1_taken_by_poll && f1_runs == 3 ? 0 : 1;
            }),
            0);
}

TEST(KeyTrapsTest, RunKeyTrapTellsWhetherAHandlerRan) {
  EXPECT_EQ(run_in_child([] {
              platform::install_key_trap(68, count_f1);
              bool before = platform::run_key_trap(68);
              platform::arm_key_traps();
              bool armed = platform::run_key_trap(68);
              bool other = platform::run_key_trap(67);
              bool out_of_range = platform::run_key_trap(-1) || platform::run_key_trap(999);
              return !before && armed && !other && !out_of_range && f1_runs == 1 ? 0 : 1;
            }),
            0);
}

}  // namespace

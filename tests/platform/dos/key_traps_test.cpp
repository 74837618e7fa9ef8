#include "dos/key_traps.h"

#include <gtest/gtest.h>

#include "clean_machine.h"
#include "dos/keyboard.h"
#include "dos_probes.h"
#include "pc/scan_codes.h"
#include "scripted_keys.h"

namespace {

using platform::scan_codes::code_of;
using platform::scan_codes::Modifier;
using test_support::queue_keys;

const uint8_t kF1 = code_of(platform::scan_codes::kF1, Modifier::none);
const uint8_t kF2 = code_of(platform::scan_codes::kF2, Modifier::none);
const uint8_t kF9 = code_of(platform::scan_codes::kF9, Modifier::none);
const uint8_t kF10 = code_of(platform::scan_codes::kF10, Modifier::none);

int f1_runs = 0;
void count_f1() { ++f1_runs; }

class KeyTrapsTest : public test_support::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    f1_runs = 0;
  }
};

TEST_F(KeyTrapsTest, AnInstalledTrapLetsItsKeyThroughUntilArmed) {
  platform::install_key_trap(kF1, count_f1);
  queue_keys({0, kF1, 'x'});
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), kF1);
  EXPECT_EQ(getch(), 'x');
  EXPECT_EQ(f1_runs, 0);
}

TEST_F(KeyTrapsTest, AnArmedTrapTakesItsKeyAndOthersPass) {
  platform::install_key_trap(kF1, count_f1);
  platform::arm_key_traps();
  queue_keys({0, kF1, 0, kF1, 0, kF2, 'x', 0, kF1});
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), kF2);
  EXPECT_EQ(getch(), 'x');
  EXPECT_FALSE(kbhit()) << "the last F1 is taken by the poll";
  EXPECT_EQ(f1_runs, 3);
}

TEST_F(KeyTrapsTest, ADisarmedTrapLetsItsKeyThroughAgain) {
  platform::install_key_trap(kF1, count_f1);
  platform::arm_key_traps();
  test_support::disarm_key_traps();
  queue_keys({0, kF1});
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), kF1);
  EXPECT_EQ(f1_runs, 0);
}

TEST_F(KeyTrapsTest, RunKeyTrapTellsWhetherAHandlerRan) {
  platform::install_key_trap(kF10, count_f1);
  EXPECT_FALSE(platform::run_key_trap(kF10)) << "not armed";
  platform::arm_key_traps();
  EXPECT_TRUE(platform::run_key_trap(kF10));
  EXPECT_FALSE(platform::run_key_trap(kF9)) << "no handler";
  EXPECT_FALSE(platform::run_key_trap(-1));
  EXPECT_FALSE(platform::run_key_trap(999));
  EXPECT_EQ(f1_runs, 1);
}

TEST_F(KeyTrapsTest, TheMachineResetRemovesEveryTrap) {
  platform::install_key_trap(kF1, count_f1);
  platform::arm_key_traps();
  test_support::use_clean_machine();
  platform::arm_key_traps();
  EXPECT_FALSE(platform::run_key_trap(kF1));
}

}  // namespace

// The built program as a nightly script runs it: no terminal, output to
// files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using mapgen_test::read_file;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

class ProgramTest : public mapgen_test::MapgenTest {
 protected:
  Outcome run(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), QZMAPGEN_PROGRAM);
    arguments.push_back(nullptr);
    const std::string out_path = directory() + "/../" + "qz-out-" + std::to_string(getpid());
    const std::string err_path = out_path + ".err";
    pid_t child = fork();
    if (child == 0) {
      int in = open("/dev/null", O_RDONLY);
      int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(in, 0);
      dup2(out, 1);
      dup2(err, 2);
      // No desktop either, so a graphics view has nowhere to go.
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      unsetenv("QZ_GRAPHICS");
      execv(arguments[0], const_cast<char* const*>(arguments.data()));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    Outcome outcome{WIFEXITED(status) ? WEXITSTATUS(status) : 128, read_file(out_path).value_or(""),
                    read_file(err_path).value_or("")};
    std::filesystem::remove(out_path);
    std::filesystem::remove(err_path);
    return outcome;
  }
};

TEST_F(ProgramTest, GenerateAndAutoSaveWritesTheStatusScreenAsText) {
  Outcome outcome = run({"G", "A"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.out.find("Quorvanth Map Generator"), std::string::npos);
  EXPECT_NE(outcome.out.find("Config File Info: No percentages read from QZMAPGEN.CFG."),
            std::string::npos);
  EXPECT_NE(outcome.out.find("Total:11250   Remaining:     0"), std::string::npos);
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(std::filesystem::file_size("MAPFILE.GEN"), 22500u);
}

TEST_F(ProgramTest, ViewWithoutTerminalIsRefusedWithStatus1) {
  Outcome outcome = run({"G"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "QZMAPGEN needs a terminal to show the map; run it in a terminal, or use G A to "
            "generate and save without a view.\n");
  EXPECT_FALSE(std::filesystem::exists("MAPFILE.GEN"));
}

TEST_F(ProgramTest, VgaViewWithoutTerminalOrDesktopIsRefusedWithStatus1) {
  mapgen_test::write_file("MAPFILE.GEN", std::string(22500, '\x01'));
  Outcome outcome = run({"V", "L", "E"});
  EXPECT_EQ(outcome.status, 1);
  EXPECT_EQ(outcome.err,
            "QZMAPGEN cannot show graphics here: no desktop display and no terminal. Run it in a "
            "terminal or on a desktop, or leave out V.\n");
  EXPECT_EQ(read_file("MAPFILE.GEN"), std::string(22500, '\x01'));
}

TEST_F(ProgramTest, RejectedSwitchesPrintTheUsageWithStatus0) {
  Outcome outcome = run({"X", "G"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_NE(outcome.out.find("  An invalid parameter was passed.\n  EXAMPLES:\n"),
            std::string::npos);
  EXPECT_FALSE(std::filesystem::exists("MAPFILE.GEN"));
}

}  // namespace

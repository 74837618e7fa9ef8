// The built program as a child process.
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>

#include "editor_test_support.h"

namespace {

using namespace qzedit_test;

class ProgramTest : public EditorTest {};

TEST_F(ProgramTest, WithoutATerminalItSaysSoAndChangesNoFile) {
  std::string errors = directory() + "/../qzedit-errors-" + std::to_string(getpid());
  std::string command = std::string(QZEDIT_PROGRAM) + " </dev/null >/dev/null 2>" + errors;
  int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(read_file(errors),
            "QZEDIT needs a terminal for its Setup dialog; run it in a terminal.\n");
  std::filesystem::remove(errors);
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

}  // namespace

// The write-side promises of platform/files, in a temporary folder: a new
// file is whole or absent and never over another; the hold drops the
// signals of its own failed writes and delivers the others after; a
// recovery copy holds the unsaved work whole, and only unsaved work.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "files/file_replacement.h"
#include "files/held_signals.h"
#include "files/recovery_copy.h"
#include "scratch_directory.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using test_support::read_file;
using test_support::write_file;

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

std::set<std::string> entries() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename());
  return names;
}

// Runs the body in a child and gives its exit status, or 128 + its signal.
template <typename Body>
int in_child(Body body) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

class FilesTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::files::forget_unsaved_work(); }
  test_support::ScratchDirectory scratch_{"files-test"};
};

TEST_F(FilesTest, ANewFileIsCreatedWholeAndNeverOverAnother) {
  const mode_t mask = umask(022);
  const auto made = platform::files::create_file("SHOT.PNG", bytes_of("picture"), 0666);
  umask(mask);
  ASSERT_TRUE(made.ok()) << made.reason;
  EXPECT_EQ(read_file("SHOT.PNG"), "picture");
  struct stat info {};
  ASSERT_EQ(stat("SHOT.PNG", &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);

  const auto again = platform::files::create_file("SHOT.PNG", bytes_of("another"), 0644);
  EXPECT_FALSE(again.ok());
  EXPECT_EQ(again.error, EEXIST);
  EXPECT_EQ(read_file("SHOT.PNG"), "picture");
  EXPECT_EQ(entries(), std::set<std::string>{"SHOT.PNG"});
}

// Under a file-size limit the write fails with EFBIG and the program goes
// on; the SIGXFSZ it raised is dropped with the hold.
TEST_F(FilesTest, ASizeLimitIsAFailedSaveNotAnEnd) {
  write_file("MAP", "old");
  const int status = in_child([] {
    signal(SIGXFSZ, SIG_DFL);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    const auto written = platform::files::replace_file("MAP", std::vector<uint8_t>(8192, 'n'));
    return !written.ok() && written.error == EFBIG ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file("MAP"), "old");
  EXPECT_EQ(entries(), std::set<std::string>{"MAP"});
}

// An ending signal that comes during a hold ends the program only when the
// hold ends.
TEST_F(FilesTest, AnEndingSignalWaitsForTheHoldToEnd) {
  const int status = in_child([] {
    signal(SIGTERM, SIG_DFL);
    {
      platform::files::SignalsHeld held;
      raise(SIGTERM);
      write_file("DONE", "yes");
    }
    return 0;
  });
  EXPECT_EQ(status, 128 + SIGTERM);
  EXPECT_EQ(read_file("DONE"), "yes");
}

TEST_F(FilesTest, TheRecoveryCopyHoldsOnlyUnsavedWork) {
  std::vector<uint8_t> work = bytes_of("edited map");
  uint8_t saved = 0;
  write_file("MAP", "stored map");
  platform::files::keep_unsaved_work({"MAP.RECOVERED", work, &saved, "MAP"});
  ASSERT_TRUE(platform::files::write_recovery_copy());
  EXPECT_EQ(read_file("MAP.RECOVERED"), "edited map");
  EXPECT_EQ(read_file("MAP"), "stored map");
  EXPECT_EQ(entries(), (std::set<std::string>{"MAP", "MAP.RECOVERED"}));

  // A newer state of the work replaces the older copy.
  work[0] = 'E';
  ASSERT_TRUE(platform::files::write_recovery_copy());
  EXPECT_EQ(read_file("MAP.RECOVERED"), "Edited map");
  fs::remove("MAP.RECOVERED");

  saved = 1;  // the flag says all is saved
  EXPECT_FALSE(platform::files::write_recovery_copy());
  saved = 0;
  write_file("MAP", "Edited map");  // the file holds the work already
  EXPECT_FALSE(platform::files::write_recovery_copy());
  write_file("MAP", "other");
  platform::files::forget_unsaved_work();
  EXPECT_FALSE(platform::files::write_recovery_copy());
  EXPECT_EQ(entries(), std::set<std::string>{"MAP"});
}

}  // namespace

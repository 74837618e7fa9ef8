// What qzmap writes over: never a map it reads, whatever name or link leads
// there; a FIFO, a device or a descriptor written straight into, never
// replaced; no temporary file left; a failed write to the standard output
// told, with status 1.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

#include "fixture_maps.h"
#include "qzmap_run.h"
#include "scratch_directory.h"
#include "terminal_session.h"
#include "test_files.h"

namespace {

namespace fs = std::filesystem;
using qzmap_test::run_qzmap;
using test_support::read_file;
using test_support::write_file;

class QzmapOutputsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::permissions(scratch_.path(), fs::perms::all);
    write_file("map.gen", map_);
    write_file("other.gen", qzmap_test::map_bytes(grid::TerrainGrid{}));
  }
  std::set<std::string> entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename());
    return names;
  }
  std::string png() const { return run_qzmap({"png", "map.gen"}).out; }

  const std::string map_ = qzmap_test::map_bytes(qzmap_test::fixed_map());
  test_support::ScratchDirectory scratch_{"qzmap-outputs"};
};

// The shell's view of a run: for redirections the test harness cannot make.
int run_in_shell(const std::string& command) {
  const int status = std::system(("exec " + command).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(QzmapOutputsTest, AnOutputThatIsAnInputIsRefusedAndNothingIsWritten) {
  fs::create_symlink("map.gen", "link.gen");
  fs::create_hard_link("map.gen", "hard.gen");
  fs::create_directory("sub");
  fs::create_symlink("../map.gen", "sub/up.gen");
  struct Case {
    std::vector<std::string> arguments;
    const char* message;
  };
  // clang-format off
  const Case cases[] = {
    {{"png", "map.gen", "map.gen"}, "qzmap: will not write over map.gen, which this command reads\n"},
    {{"ans", "map.gen", "link.gen"}, "qzmap: will not write link.gen: it is map.gen, which this command reads\n"},
    {{"png", "map.gen", "hard.gen"}, "qzmap: will not write hard.gen: it is map.gen, which this command reads\n"},
    {{"png", "map.gen", "sub/up.gen"}, "qzmap: will not write sub/up.gen: it is map.gen, which this command reads\n"},
    {{"diff", "other.gen", "map.gen", "--png", "link.gen"}, "qzmap: will not write link.gen: it is map.gen, which this command reads\n"},
    {{"diff", "map.gen", "other.gen", "--png", "other.gen"}, "qzmap: will not write over other.gen, which this command reads\n"},
  };
  // clang-format on
  for (const Case& run : cases) {
    SCOPED_TRACE(::testing::PrintToString(run.arguments));
    const qzmap_test::Outcome outcome = run_qzmap(run.arguments);
    EXPECT_EQ(outcome.status, 2);
    // The reason first; the command's usage follows.
    EXPECT_EQ(outcome.err.rfind(run.message, 0), 0u) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(read_file("map.gen"), map_);
    EXPECT_EQ(read_file("other.gen"), qzmap_test::map_bytes(grid::TerrainGrid{}));
  }
  EXPECT_TRUE(fs::is_symlink("link.gen"));
  EXPECT_EQ(fs::hard_link_count("map.gen"), 2u);

  // The standard output appended to the map it reads.
  EXPECT_EQ(run_in_shell(QZMAP_PROGRAM_PATH " stats map.gen >>map.gen 2>err.txt"), 2);
  EXPECT_EQ(run_in_shell(QZMAP_PROGRAM_PATH " png map.gen /dev/stdout >>map.gen 2>err.txt"), 2);
  EXPECT_EQ(read_file("map.gen"), map_);
}

TEST_F(QzmapOutputsTest, AStreamOrADeviceIsWrittenIntoNeverReplaced) {
  const std::string picture = png();
  ASSERT_EQ(picture.substr(1, 3), "PNG");

  // A FIFO: its reader gets the picture, and it stays a FIFO.
  ASSERT_EQ(mkfifo("pipe", 0666), 0);
  std::string through_pipe;
  std::thread reader([&] { through_pipe = read_file("pipe").value_or(""); });
  const qzmap_test::Outcome into_pipe = run_qzmap({"png", "map.gen", "pipe"});
  // Should qzmap not have opened it, the reader still waits: an end for it.
  close(open("pipe", O_WRONLY | O_NONBLOCK));
  reader.join();
  EXPECT_EQ(into_pipe.status, 0) << into_pipe.err;
  EXPECT_EQ(through_pipe, picture);
  struct stat status {};
  ASSERT_EQ(lstat("pipe", &status), 0);
  EXPECT_TRUE(S_ISFIFO(status.st_mode));

  // A device node made here (the null device): written into, kept. Where
  // none can be made (a user namespace), the rest still holds.
  const bool device_made = mknod("null", S_IFCHR | 0666, makedev(1, 3)) == 0;
  if (device_made) {
    EXPECT_EQ(run_qzmap({"ans", "map.gen", "null"}).status, 0);
    ASSERT_EQ(lstat("null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
  }

  // Descriptors: the standard output under its names, and a link to one.
  fs::create_symlink("/proc/self/fd/1", "to-stdout");
  for (const char* name : {"-", "/dev/stdout", "/proc/self/fd/1", "to-stdout"}) {
    SCOPED_TRACE(name);
    const qzmap_test::Outcome outcome = run_qzmap({"png", "map.gen", name});
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, picture);
  }
  EXPECT_TRUE(fs::is_symlink("to-stdout"));
  EXPECT_TRUE(fs::is_symlink("/dev/stdout"));
  std::set<std::string> expected{"map.gen", "other.gen", "pipe", "to-stdout"};
  if (device_made) expected.insert("null");
  EXPECT_EQ(entries(), expected);
}

// `-` and the descriptors of a terminal are still the terminal: refused.
TEST_F(QzmapOutputsTest, TheStandardOutputByAnyNameIsRefusedWhenItIsATerminal) {
  for (const char* name : {"-", "/dev/stdout"}) {
    SCOPED_TRACE(name);
    e2e::TerminalSession session(
        e2e::SessionOptions{QZMAP_PROGRAM_PATH, {"png", "map.gen", name}, "", {}, 80, 25});
    ASSERT_TRUE(session.wait_for_exit());
    EXPECT_EQ(session.exit_code(), 2);
    EXPECT_NE(session.screen_text().find("will not write a PNG picture to a terminal"),
              std::string::npos)
        << session.screen_text();
    EXPECT_EQ(session.screen_text().find("PNG\x1a"), std::string::npos);
  }
}

TEST_F(QzmapOutputsTest, ASaveLeavesNoTemporaryFileAndRemovesAGoneProcesssLeftover) {
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string leftover = ".qz-save-" + std::to_string(gone) + "-1";
  write_file(leftover, "debris");
  // A dangling link gets its target, as the other programs' saves do.
  fs::create_symlink("made.png", "dangling.png");
  EXPECT_EQ(run_qzmap({"png", "map.gen", "dangling.png"}).status, 0);
  EXPECT_EQ(read_file("made.png"), png());
  EXPECT_TRUE(fs::is_symlink("dangling.png"));
  EXPECT_EQ(entries(), (std::set<std::string>{"map.gen", "other.gen", "made.png", "dangling.png"}));
}

TEST_F(QzmapOutputsTest, AFileSizeLimitFailsTheSaveWithTheOldFileKept) {
  // The picture at scale 20 is some 5 KB, well over the limit of two blocks.
  write_file("old.png", "old picture");
  const int status = run_in_shell("sh -c 'ulimit -f 2; exec " QZMAP_PROGRAM_PATH
                                  " png map.gen old.png --scale 20' 2>err.txt");
  EXPECT_EQ(status, 1);
  EXPECT_EQ(read_file("err.txt"), "qzmap: cannot write old.png: File too large\n");
  EXPECT_EQ(read_file("old.png"), "old picture");
  // The standard output redirected to a file under the same limit.
  EXPECT_EQ(run_in_shell("sh -c 'ulimit -f 2; exec " QZMAP_PROGRAM_PATH
                         " png map.gen --scale 20 >big.png' 2>err.txt"),
            1);
  EXPECT_EQ(read_file("err.txt"), "qzmap: cannot write to the standard output: File too large\n");
  fs::remove("big.png");
  fs::remove("err.txt");
  EXPECT_EQ(entries(), (std::set<std::string>{"map.gen", "other.gen", "old.png"}));
}

TEST_F(QzmapOutputsTest, AFailedWriteToTheStandardOutputIsToldWithStatusOne) {
  struct Case {
    const char* command;
    const char* message;
  };
  // clang-format off
  const Case cases[] = {
    {" --help", "qzmap: cannot write to the standard output: No space left on device\n"},
    {" stats map.gen", "qzmap: cannot write to the standard output: No space left on device\n"},
    {" png map.gen -", "qzmap: cannot write to the standard output: No space left on device\n"},
  };
  // clang-format on
  for (const Case& run : cases) {
    SCOPED_TRACE(run.command);
    EXPECT_EQ(run_in_shell(std::string(QZMAP_PROGRAM_PATH) + run.command + " >/dev/full 2>err.txt"),
              1);
    EXPECT_EQ(read_file("err.txt"), run.message);
  }
  // A reader that goes away (before the picture, larger than a pipe holds,
  // is written): a failure told, not an end by SIGPIPE.
  EXPECT_EQ(run_in_shell("bash -c '" QZMAP_PROGRAM_PATH
                         " png map.gen --scale 20 2>err.txt | true; exit ${PIPESTATUS[0]}'"),
            1);
  EXPECT_EQ(read_file("err.txt"), "qzmap: cannot write to the standard output: Broken pipe\n");
}

}  // namespace

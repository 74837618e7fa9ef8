#include "dos/dos_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dos/file_replacement.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

std::vector<uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

void write_text(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::string> entries(const std::string& directory = ".") {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

mode_t mode_of(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Runs body in a forked child and returns what it reported: empty when all
// went well. The child has its own process state (privileges, limits).
std::string in_child(const std::function<std::string()>& body) {
  int channel[2];
  if (pipe(channel) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    std::string report = body();
    [[maybe_unused]] ssize_t written = write(channel[1], report.data(), report.size());
    _exit(0);
  }
  close(channel[1]);
  std::string report;
  char buffer[256];
  ssize_t got;
  while ((got = read(channel[0], buffer, sizeof buffer)) > 0) report.append(buffer, got);
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status)) return "the child did not end normally";
  return report;
}

// Root ignores permissions: a permission failure is only real for an
// ordinary user, here nobody, working in a directory of its own.
std::string as_nobody_in(const std::string& directory, const std::function<std::string()>& body) {
  if (chown(directory.c_str(), kNobody, kNobody) != 0) return "cannot chown the directory";
  return in_child([&]() -> std::string {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) return "cannot become nobody";
    if (chdir(directory.c_str()) != 0) return "nobody cannot enter its directory";
    return body();
  });
}

class DosFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    old_directory_ = fs::current_path();
    char pattern[] = "/tmp/dos-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
    chmod(directory_.c_str(), 0755);  // nobody must get through to its own directory
    ASSERT_EQ(chdir(directory_.c_str()), 0);
    old_umask_ = umask(022);
  }
  void TearDown() override {
    umask(old_umask_);
    fs::current_path(old_directory_);
    fs::remove_all(directory_);
  }

  fs::path old_directory_;
  std::string directory_;
  mode_t old_umask_ = 0;
};

TEST_F(DosFilesTest, DosPathPrefersTheExactName) {
  write_text("MAPFILE.GEN", "");
  write_text("mapfile.gen", "");
  EXPECT_EQ(dos_path("mapfile.gen"), "mapfile.gen");
  EXPECT_EQ(dos_path("MAPFILE.GEN"), "MAPFILE.GEN");
}

TEST_F(DosFilesTest, DosPathFindsANameOfOtherCaseFirstInSortedOrder) {
  write_text("qzmapgen.cfg", "");
  write_text("QzMapGen.Cfg", "");
  EXPECT_EQ(dos_path("QZMAPGEN.CFG"), "QzMapGen.Cfg");
}

TEST_F(DosFilesTest, DosPathGivesANewFileTheUpperCaseName) {
  EXPECT_EQ(dos_path("mapfile.bak"), "MAPFILE.BAK");
}

TEST_F(DosFilesTest, ReadFilePrefixOfWhatIsNoFileIsNothing) {
  EXPECT_EQ(read_file_prefix("MISSING.GEN", 100), std::nullopt);
  fs::create_directory("MAPFILE.GEN");
  EXPECT_EQ(read_file_prefix("MAPFILE.GEN", 100), std::nullopt);
  ASSERT_EQ(mkfifo("QZ.SYS", 0644), 0);
  alarm(10);  // a FIFO without a writer must not block; if it does, fail loudly
  EXPECT_EQ(read_file_prefix("QZ.SYS", 100), std::nullopt);
  DosTextReader reader;
  EXPECT_FALSE(reader.open("QZ.SYS"));
  alarm(0);
}

TEST_F(DosFilesTest, ReadFilePrefixReadsAtMostTheGivenBytes) {
  write_text("EMPTY.GEN", "");
  write_text("SHORT.GEN", "12345");
  write_text("LONG.GEN", std::string(30000, 'x') + "tail");
  EXPECT_EQ(read_file_prefix("EMPTY.GEN", 22500), std::vector<uint8_t>{});
  EXPECT_EQ(read_file_prefix("short.gen", 22500), bytes_of("12345"));
  auto long_prefix = read_file_prefix("LONG.GEN", 22500);
  ASSERT_TRUE(long_prefix);
  EXPECT_EQ(*long_prefix, bytes_of(std::string(22500, 'x')));
}

std::string read_all(DosTextReader& reader) {
  std::string text;
  for (int ch; (ch = reader.get()) != -1;) text += static_cast<char>(ch);
  return text;
}

TEST_F(DosFilesTest, DosTextReaderDropsCarriageReturnsAndStopsAtCtrlZ) {
  write_text("QZMAPGEN.CFG", std::string("40\r\n10\r\n5\r\n\x1a") + "ignored\r\n");
  DosTextReader reader;
  ASSERT_TRUE(reader.open("qzmapgen.cfg"));
  EXPECT_EQ(read_all(reader), "40\n10\n5\n");
  EXPECT_EQ(reader.get(), -1);
}

TEST_F(DosFilesTest, DosTextReaderReadsToTheEndWithoutCtrlZ) {
  write_text("QZMAPGEN.CFG", "1\n2");
  DosTextReader reader;
  ASSERT_TRUE(reader.open("QZMAPGEN.CFG"));
  EXPECT_EQ(read_all(reader), "1\n2");
  DosTextReader missing;
  EXPECT_FALSE(missing.open("NONE.CFG"));
  EXPECT_EQ(missing.get(), -1);
}

TEST_F(DosFilesTest, DosTextReaderOpenedAgainReadsTheNewFile) {
  write_text("FIRST.CFG", "1\x1a");
  write_text("SECOND.CFG", "2");
  DosTextReader reader;
  ASSERT_TRUE(reader.open("FIRST.CFG"));
  EXPECT_EQ(read_all(reader), "1");
  ASSERT_TRUE(reader.open("SECOND.CFG"));
  EXPECT_EQ(read_all(reader), "2");
  EXPECT_FALSE(reader.open("MISSING.CFG"));
  EXPECT_EQ(reader.get(), -1);
}

struct NewFileCase {
  mode_t umask;
  mode_t expected_mode;
};

class ReplaceFileNewMode : public DosFilesTest, public testing::WithParamInterface<NewFileCase> {};

TEST_P(ReplaceFileNewMode, NewFileGetsTheModeTheUmaskAllows) {
  umask(GetParam().umask);
  ASSERT_TRUE(replace_file("mapfile.gen", bytes_of("new")).ok());
  EXPECT_EQ(read_text("MAPFILE.GEN"), "new");
  EXPECT_EQ(mode_of("MAPFILE.GEN"), GetParam().expected_mode);
  EXPECT_EQ(entries(), std::set<std::string>{"MAPFILE.GEN"});
}

INSTANTIATE_TEST_SUITE_P(Umasks, ReplaceFileNewMode,
                         testing::Values(NewFileCase{022, 0644}, NewFileCase{077, 0600},
                                         NewFileCase{0, 0666}, NewFileCase{027, 0640}));

// The umask (022 here) is for new files: a replaced one keeps every bit of
// its mode, the group's write permission too.
TEST_F(DosFilesTest, ReplaceFileReplacesTheWholeContentAndKeepsTheMode) {
  for (mode_t mode : {mode_t{0604}, mode_t{0664}, mode_t{0666}, mode_t{0660}}) {
    SCOPED_TRACE(mode);
    write_text("mapfile.gen", std::string(22500, 'x'));
    chmod("mapfile.gen", mode);
    ASSERT_TRUE(replace_file("MAPFILE.GEN", bytes_of("abc")).ok());
    EXPECT_EQ(read_text("mapfile.gen"), "abc");
    EXPECT_EQ(mode_of("mapfile.gen"), mode);
    EXPECT_EQ(entries(), std::set<std::string>{"mapfile.gen"});
    ASSERT_TRUE(replace_file_head("MAPFILE.GEN", bytes_of("ab")).ok());
    EXPECT_EQ(read_text("mapfile.gen"), "abc");
    EXPECT_EQ(mode_of("mapfile.gen"), mode);
  }
}

TEST_F(DosFilesTest, ReplaceFileThroughALinkReplacesItsTarget) {
  fs::create_directory("maps");
  write_text("maps/world.gen", "old");
  chmod("maps/world.gen", 0640);
  fs::create_symlink("maps/world.gen", "MAPFILE.GEN");
  ASSERT_TRUE(replace_file("MAPFILE.GEN", bytes_of("new")).ok());
  EXPECT_TRUE(fs::is_symlink("MAPFILE.GEN"));
  EXPECT_EQ(fs::read_symlink("MAPFILE.GEN"), "maps/world.gen");
  EXPECT_EQ(read_text("maps/world.gen"), "new");
  EXPECT_EQ(mode_of("maps/world.gen"), 0640u);
  EXPECT_EQ(entries("maps"), std::set<std::string>{"world.gen"});
}

TEST_F(DosFilesTest, ReplaceFileThroughADanglingLinkCreatesItsTarget) {
  fs::create_symlink("world.gen", "MAPFILE.GEN");
  ASSERT_TRUE(replace_file("MAPFILE.GEN", bytes_of("new")).ok());
  EXPECT_TRUE(fs::is_symlink("MAPFILE.GEN"));
  EXPECT_EQ(read_text("world.gen"), "new");
  EXPECT_EQ(mode_of("world.gen"), 0644u);
  EXPECT_EQ(entries(), (std::set<std::string>{"MAPFILE.GEN", "world.gen"}));
}

// A link to an absolute path that is not there yet: the map is created at
// that path, not under the current folder.
TEST_F(DosFilesTest, ReplaceFileThroughADanglingAbsoluteLinkCreatesItsTarget) {
  fs::create_directory("maps");
  const std::string target = directory_ + "/maps/world.gen";
  fs::create_symlink(target, "MAPFILE.GEN");
  ASSERT_TRUE(replace_file("MAPFILE.GEN", bytes_of("new")).ok());
  EXPECT_TRUE(fs::is_symlink("MAPFILE.GEN"));
  EXPECT_EQ(fs::read_symlink("MAPFILE.GEN"), target);
  EXPECT_EQ(read_text(target), "new");
  EXPECT_EQ(entries(), (std::set<std::string>{"MAPFILE.GEN", "maps"}));
  EXPECT_EQ(entries("maps"), std::set<std::string>{"world.gen"});
}

TEST_F(DosFilesTest, ReplaceFileDoesNotReplaceADirectory) {
  fs::create_directory("MAPFILE.GEN");
  ReplaceResult result = replace_file("MAPFILE.GEN", bytes_of("new"));
  EXPECT_EQ(result.outcome, ReplaceResult::Outcome::open_failed);
  EXPECT_FALSE(result.reason.empty());
  EXPECT_TRUE(fs::is_directory("MAPFILE.GEN"));
  EXPECT_EQ(entries(), std::set<std::string>{"MAPFILE.GEN"});
}

TEST_F(DosFilesTest, ReplaceFileThatCannotWriteLeavesTheOldFile) {
  write_text("MAPFILE.GEN", "old");
  std::string report = in_child([]() -> std::string {
    signal(SIGXFSZ, SIG_IGN);  // the write fails with EFBIG instead of ending the process
    rlimit limit{10, 10};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return "cannot limit the file size";
    ReplaceResult result = replace_file("MAPFILE.GEN", bytes_of(std::string(100, 'n')));
    if (result.outcome != ReplaceResult::Outcome::write_failed) return "not write_failed";
    if (result.reason.empty()) return "no reason given";
    return "";
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(read_text("MAPFILE.GEN"), "old");
  EXPECT_EQ(entries(), std::set<std::string>{"MAPFILE.GEN"});
}

TEST_F(DosFilesTest, ReplaceFileLeavesAReadOnlyFileAlone) {
  fs::create_directory("own");
  write_text("own/MAPFILE.GEN", "old");
  chown("own/MAPFILE.GEN", kNobody, kNobody);
  chmod("own/MAPFILE.GEN", 0444);
  std::string report = as_nobody_in(directory_ + "/own", []() -> std::string {
    ReplaceResult result = replace_file("MAPFILE.GEN", bytes_of("new"));
    if (result.outcome != ReplaceResult::Outcome::open_failed) return "not open_failed";
    if (result.reason.empty()) return "no reason given";
    return "";
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(read_text("own/MAPFILE.GEN"), "old");
  EXPECT_EQ(mode_of("own/MAPFILE.GEN"), 0444u);
  EXPECT_EQ(entries("own"), std::set<std::string>{"MAPFILE.GEN"});
}

// The sysop owns the file but not its folder: nothing can be created beside
// it, so the file is written in place, and ends after the new content.
TEST_F(DosFilesTest, ReplaceFileInAFolderThatTakesNoNewFileWritesInPlace) {
  fs::create_directory("own");
  write_text("own/MAPFILE.GEN", "old and longer");
  chown("own/MAPFILE.GEN", kNobody, kNobody);
  std::string report = as_nobody_in(directory_ + "/own", []() -> std::string {
    if (chmod(".", 0555) != 0) return "cannot make the directory read-only";
    ReplaceResult result = replace_file("MAPFILE.GEN", bytes_of("new"));
    return result.ok() ? "" : result.reason;
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(read_text("own/MAPFILE.GEN"), "new");
  EXPECT_EQ(entries("own"), std::set<std::string>{"MAPFILE.GEN"});
}

TEST_F(DosFilesTest, ANewFileInAFolderThatTakesNoNewFileNamesTheFolder) {
  fs::create_directory("own");
  std::string report = as_nobody_in(directory_ + "/own", []() -> std::string {
    if (chmod(".", 0555) != 0) return "cannot make the directory read-only";
    ReplaceResult result = replace_file("MAPFILE.GEN", bytes_of("new"));
    if (result.outcome != ReplaceResult::Outcome::open_failed) return "not open_failed";
    return result.reason;
  });
  EXPECT_EQ(report, "its folder .: Permission denied");
  EXPECT_TRUE(entries("own").empty());
}

// The temporary file stands beside the map, not in the current folder: the
// map behind a link into a folder of its own is replaced safely (a new file
// in its place) though the current folder takes no new file.
TEST_F(DosFilesTest, ASaveThroughALinkPutsItsTemporaryFileBesideTheTarget) {
  fs::create_directory("maps");
  write_text("maps/world.gen", "old");
  chown("maps", kNobody, kNobody);
  chown("maps/world.gen", kNobody, kNobody);
  fs::create_symlink("maps/world.gen", "MAPFILE.GEN");
  struct stat before;
  ASSERT_EQ(stat("maps/world.gen", &before), 0);
  std::string report = in_child([]() -> std::string {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) return "cannot become nobody";
    ReplaceResult result = replace_file("MAPFILE.GEN", bytes_of("new"));
    return result.ok() ? "" : result.reason;
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(read_text("maps/world.gen"), "new");
  struct stat after;
  ASSERT_EQ(stat("maps/world.gen", &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not replaced";
  EXPECT_EQ(entries("maps"), std::set<std::string>{"world.gen"});
}

// A replacement would leave the other name with the old map.
TEST_F(DosFilesTest, AFileWithOtherHardLinksIsWrittenInPlace) {
  write_text("MAPFILE.GEN", "old");
  fs::create_hard_link("MAPFILE.GEN", "world.gen");
  ASSERT_TRUE(replace_file("MAPFILE.GEN", bytes_of("new")).ok());
  EXPECT_EQ(read_text("world.gen"), "new");
  EXPECT_EQ(fs::hard_link_count("MAPFILE.GEN"), 2u);
  EXPECT_EQ(entries(), (std::set<std::string>{"MAPFILE.GEN", "world.gen"}));
}

// Where the map is written in place (another name links to it, or its
// folder takes no new file), a new head still keeps every byte beyond it,
// and a longer one replaces them.
struct InPlaceCase {
  const char* name;
  bool hard_link;  // else a folder that takes no new file, as nobody
};

class HeadWrittenInPlace : public DosFilesTest, public testing::WithParamInterface<InPlaceCase> {};

TEST_P(HeadWrittenInPlace, KeepsTheTailBeyondTheHead) {
  fs::create_directory("own");
  write_text("own/MAPFILE.BAK", "0123456789tail");
  chown("own/MAPFILE.BAK", kNobody, kNobody);
  if (GetParam().hard_link) fs::create_hard_link("own/MAPFILE.BAK", "own/world.bak");
  const bool closed_folder = !GetParam().hard_link;
  std::string report = as_nobody_in(directory_ + "/own", [closed_folder]() -> std::string {
    if (closed_folder && chmod(".", 0555) != 0) return "cannot make the directory read-only";
    ReplaceResult result = replace_file_head("MAPFILE.BAK", bytes_of("abcdefghij"));
    if (!result.ok()) return result.reason;
    if (read_text("MAPFILE.BAK") != "abcdefghijtail")
      return "the tail is cut: " + read_text("MAPFILE.BAK");
    result = replace_file_head("MAPFILE.BAK", bytes_of("a much longer head"));
    if (!result.ok()) return result.reason;
    return "";
  });
  EXPECT_EQ(report, "");
  EXPECT_EQ(read_text("own/MAPFILE.BAK"), "a much longer head");
  if (GetParam().hard_link) {
    EXPECT_EQ(read_text("own/world.bak"), "a much longer head");
    EXPECT_EQ(fs::hard_link_count("own/MAPFILE.BAK"), 2u);
  }
  std::set<std::string> expected{"MAPFILE.BAK"};
  if (GetParam().hard_link) expected.insert("world.bak");
  EXPECT_EQ(entries("own"), expected);
}

INSTANTIATE_TEST_SUITE_P(Ways, HeadWrittenInPlace,
                         testing::Values(InPlaceCase{"HardLink", true},
                                         InPlaceCase{"FolderTakingNoNewFile", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DosFilesTest, ReplaceFileHeadKeepsEverythingBeyondTheHead) {
  write_text("MAPFILE.BAK", "0123456789tail");
  ASSERT_TRUE(replace_file_head("MAPFILE.BAK", bytes_of("abcdefghij")).ok());
  EXPECT_EQ(read_text("MAPFILE.BAK"), "abcdefghijtail");
  ASSERT_TRUE(replace_file_head("MAPFILE.BAK", bytes_of("a much longer head")).ok());
  EXPECT_EQ(read_text("MAPFILE.BAK"), "a much longer head");
  EXPECT_EQ(entries(), std::set<std::string>{"MAPFILE.BAK"});
}

// A huge sparse file: only its data is copied, its holes stay holes.
TEST_F(DosFilesTest, ReplaceFileHeadKeepsAHugeSparseFileSparse) {
  constexpr off_t kSize = off_t{2} << 30;
  constexpr off_t kDataAt = off_t{1} << 30;
  {
    std::ofstream file("MAPFILE.BAK", std::ios::binary);
    file << "old head";
    file.seekp(kDataAt);
    file << "data in the middle";
  }
  fs::resize_file("MAPFILE.BAK", kSize);
  uint64_t seen_done = 0, seen_total = 0;
  ReplaceResult result =
      replace_file_head("MAPFILE.BAK", bytes_of("new head"), [&](uint64_t done, uint64_t total) {
        seen_done = done;
        seen_total = total;
      });
  ASSERT_TRUE(result.ok()) << result.reason;
  EXPECT_EQ(fs::file_size("MAPFILE.BAK"), uint64_t(kSize));
  std::ifstream file("MAPFILE.BAK", std::ios::binary);
  std::string head(8, ' '), middle(18, ' ');
  file.read(head.data(), 8);
  file.seekg(kDataAt);
  file.read(middle.data(), 18);
  EXPECT_EQ(head, "new head");
  EXPECT_EQ(middle, "data in the middle");
  struct stat info;
  ASSERT_EQ(stat("MAPFILE.BAK", &info), 0);
  EXPECT_LT(info.st_blocks * 512, 1 << 20) << "the holes were filled";
  EXPECT_LE(seen_done, seen_total);
}

TEST_F(DosFilesTest, ASaveRemovesTheLeftoversOfInterruptedSaves) {
  pid_t gone = fork();
  if (gone == 0) _exit(0);
  waitpid(gone, nullptr, 0);
  const std::string of_gone = ".qz-save-" + std::to_string(gone) + "-abc123";
  const std::string of_running = ".qz-save-" + std::to_string(getppid()) + "-abc123";
  for (const std::string& name : {of_gone, of_running, std::string(".qz-save-Ab12Cd")}) {
    write_text(name, "debris");
  }
  ASSERT_TRUE(replace_file("MAPFILE.GEN", bytes_of("new")).ok());
  EXPECT_EQ(entries(), (std::set<std::string>{"MAPFILE.GEN", of_running}))
      << "the file of a save still running stays";
}

// An ending signal that comes while a save runs waits for the save.
TEST_F(DosFilesTest, ASignalDuringASaveEndsTheProgramOnlyOnceTheSaveIsWhole) {
  write_text("MAPFILE.BAK", std::string(4 << 20, 'o'));
  pid_t child = fork();
  if (child == 0) {
    signal(SIGTERM, SIG_DFL);
    replace_file_head("MAPFILE.BAK", bytes_of("new"), [](uint64_t, uint64_t) { raise(SIGTERM); });
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGTERM);
  EXPECT_EQ(read_text("MAPFILE.BAK"), "new" + std::string((4 << 20) - 3, 'o'));
  EXPECT_EQ(entries(), std::set<std::string>{"MAPFILE.BAK"});
}

TEST_F(DosFilesTest, AnUnreadableFileIsNotRead) {
  fs::create_directory("own");
  write_text("own/QZ.SYS", "secret");
  chown("own/QZ.SYS", kNobody, kNobody);
  chmod("own/QZ.SYS", 0200);
  std::string report = as_nobody_in(directory_ + "/own", []() -> std::string {
    if (read_file_prefix("QZ.SYS", 10)) return "an unreadable file was read";
    DosTextReader reader;
    if (reader.open("QZ.SYS")) return "an unreadable file was opened";
    return "";
  });
  EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace platform

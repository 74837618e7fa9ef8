// The real programs' saves on the side paths and under the faults a bad day
// brings: a map with a second hard link on a full disk or under a file-size
// limit keeps its old content; a terminal that hangs up or a shutdown keeps
// the unsaved work in a recovery copy beside the map, told at the next
// start; Ctrl-C still ends without it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "grid/terrain_grid.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr size_t kMapBytes = grid::kMapCells;
constexpr const char* kAltM = "\x1bm";
constexpr const char* kAltC =
    "\x1b"
    "c";

std::string notice_of(const std::string& map) {
  return map + ".RECOVERED holds a map that was not saved when its program was ended: see it " +
         "with 'qzmap show " + map + ".RECOVERED', use it by renaming it to " + map + ".\n";
}

class SavesUnderFaultsTest : public ProgramDirectoryTest {
 protected:
  SavesUnderFaultsTest() : ProgramDirectoryTest("saves-e2e") {}

  SessionOptions qzmapgen(std::vector<std::string> arguments) const {
    return in_directory(QZMAPGEN_PROGRAM, std::move(arguments));
  }
  SessionOptions qzedit() const {
    SessionOptions options = in_directory(QZEDIT_PROGRAM);
    options.environment = {{"QZ_GRAPHICS", "headless"}};
    return options;
  }
  std::set<std::string> entries(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }
};

// Fills the small disk, so no new block can be had.
void fill(const fs::path& filler) {
  std::ofstream out(filler, std::ios::binary);
  out << std::string(1 << 20, 'x');
}

TEST_F(SavesUnderFaultsTest, AHardLinkedMapOnAFullDiskKeepsItsOldContent) {
  SmallTmpfs disk(file("disk").string(), "64k");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  const fs::path map = file("disk") / "MAPFILE.GEN";
  const std::string old(100, 'Z');
  { std::ofstream(map, std::ios::binary) << old; }
  fs::create_hard_link(map, file("disk") / "other-name");
  fill(file("disk") / "filler");

  PlainRun run = run_without_terminal(QZMAPGEN_PROGRAM, file("disk").string(), {"G", "A"});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.out.find("Unable to write MAPFILE.GEN: No space left on device..."),
            std::string::npos)
      << run.out;
  EXPECT_EQ(read("disk/MAPFILE.GEN"), old);
  EXPECT_EQ(fs::hard_link_count(map), 2u);
  EXPECT_EQ(entries(file("disk")), (std::set<std::string>{"MAPFILE.GEN", "other-name", "filler"}));

  fs::remove(file("disk") / "filler");
  run = run_without_terminal(QZMAPGEN_PROGRAM, file("disk").string(), {"G", "A"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(read("disk/other-name").size(), kMapBytes) << "written in place, both names";
}

// The map editor's save of a linked MAPFILE.BAK on a full disk: the
// reason, the question again, the old file whole; N then ends qzedit with
// status 1.
TEST_F(SavesUnderFaultsTest, TheMapEditorsSaveOnAFullDiskKeepsTheOldFileAndNEndsWithOne) {
  SmallTmpfs disk(file("disk").string(), "64k");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  const fs::path map = file("disk") / "MAPFILE.BAK";
  const std::string old(100, '\1');
  { std::ofstream(map, std::ios::binary) << old; }
  fs::create_hard_link(map, file("disk") / "other-name");
  fill(file("disk") / "filler");

  SessionOptions options = qzedit();
  options.working_directory = file("disk").string();
  TerminalSession session(options);
  ASSERT_TRUE(session.wait_for_text("Setup"));
  session.send(kAltM);
  session.send("+ q");
  ASSERT_TRUE(session.wait_for_text("Save changes (Y/n)?"));
  session.send("y");
  ASSERT_TRUE(session.wait_for_text("Could not save MAPFILE.BAK: No space left on device"));
  EXPECT_EQ(read("disk/MAPFILE.BAK"), old);
  session.send("n");
  ASSERT_TRUE(session.wait_for_text("Setup"));
  session.send(kAltC);
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 1);
  EXPECT_EQ(read("disk/MAPFILE.BAK"), old);
  EXPECT_EQ(fs::hard_link_count(map), 2u);
  EXPECT_EQ(entries(file("disk")),
            (std::set<std::string>{"MAPFILE.BAK", "QZ.SYS", "other-name", "filler"}));
  expect_terminal_given_back(session);
}

// A file-size limit below the map's size: a failure told, not an end by
// SIGXFSZ, on the in-place path and on the normal one.
TEST_F(SavesUnderFaultsTest, AFileSizeLimitFailsTheSaveAndKeepsTheOldMap) {
  const std::string old(100, 'Z');
  for (bool linked : {true, false}) {
    SCOPED_TRACE(linked ? "a second hard link" : "a single name");
    write("MAPFILE.GEN", old);
    if (linked) fs::create_hard_link(file("MAPFILE.GEN"), file("other-name"));
    const PlainRun run =
        run_without_terminal("/bin/sh", directory(),
                             {"-c", std::string("ulimit -f 8; exec ") + QZMAPGEN_PROGRAM + " G A"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("Unable to write MAPFILE.GEN: File too large..."), std::string::npos)
        << run.out;
    EXPECT_EQ(read("MAPFILE.GEN"), old);
    std::set<std::string> expected = {"MAPFILE.GEN"};
    if (linked) expected.insert("other-name");
    EXPECT_EQ(entries(directory()), expected);
    fs::remove(file("other-name"));
  }
}

// SIGHUP (the terminal gone) and SIGTERM (a shutdown) with a world not yet
// saved: its recovery copy, MAPFILE.GEN untouched; with nothing unsaved, no
// copy; Ctrl-C ends without one, as Ctrl-Break did.
TEST_F(SavesUnderFaultsTest, AHangUpOrAShutdownKeepsTheUnsavedWorldInARecoveryCopy) {
  struct Case {
    std::vector<std::string> arguments;
    int signal_number;  // 0: Ctrl-C typed
    bool saved_first;   // F9 in the tile editor before the signal
    bool copy_expected;
  };
  const Case cases[] = {
      {{"G"}, SIGHUP, false, true},       {{"G", "E"}, SIGTERM, false, true},
      {{"G", "E"}, SIGTERM, true, false},  // nothing left unsaved
      {{"L"}, SIGHUP, false, false},       // loaded, unchanged
      {{"G"}, 0, false, false},
  };
  const std::string old(kMapBytes, '\2');
  for (const Case& run : cases) {
    SCOPED_TRACE(::testing::PrintToString(run.arguments) + " " + std::to_string(run.signal_number));
    write("MAPFILE.GEN", old);
    fs::remove(file("MAPFILE.GEN.RECOVERED"));
    TerminalSession session(qzmapgen(run.arguments));
    ASSERT_TRUE(session.wait_for_text(run.arguments.size() > 1 ? "F1" : "Quit"))
        << session.screen_text();
    if (run.saved_first) {
      session.send_key(Key::f9);
      ASSERT_TRUE(eventually([&] { return read("MAPFILE.GEN") != old; }));
    }
    if (run.signal_number != 0) {
      session.signal_program(run.signal_number);
    } else {
      session.send("\x03");
    }
    ASSERT_TRUE(session.wait_for_exit());
    EXPECT_EQ(session.exit_signal(), run.signal_number != 0 ? run.signal_number : SIGINT);
    EXPECT_EQ(read("MAPFILE.GEN") == old, !run.saved_first);
    const std::optional<std::string> copy = read_if_present("MAPFILE.GEN.RECOVERED");
    EXPECT_EQ(copy.has_value(), run.copy_expected);
    if (copy) {
      EXPECT_EQ(copy->size(), kMapBytes);
      EXPECT_NE(*copy, old);
    }
    std::set<std::string> expected = {"MAPFILE.GEN"};
    if (run.copy_expected) expected.insert("MAPFILE.GEN.RECOVERED");
    EXPECT_EQ(entries(directory()), expected) << "no temporary file";
  }
}

// The map editor's edits at its closing question, the terminal then gone:
// the recovery copy holds them, MAPFILE.BAK does not change; a visit
// without changes leaves no copy.
TEST_F(SavesUnderFaultsTest, TheMapEditorsEditsSurviveAHangUpInARecoveryCopy) {
  for (bool painted : {true, false}) {
    SCOPED_TRACE(painted ? "painted" : "unchanged");
    write("MAPFILE.BAK", std::string(kMapBytes, '\1'));
    fs::remove(file("MAPFILE.BAK.RECOVERED"));
    TerminalSession session(qzedit());
    ASSERT_TRUE(session.wait_for_text("Setup"));
    session.send(kAltM);
    session.send(painted ? "+ q" : "q");
    ASSERT_TRUE(session.wait_for_text("Save changes (Y/n)?"));
    session.signal_program(painted ? SIGHUP : SIGTERM);
    ASSERT_TRUE(session.wait_for_exit());
    EXPECT_EQ(read("MAPFILE.BAK"), std::string(kMapBytes, '\1'));
    const std::optional<std::string> copy = read_if_present("MAPFILE.BAK.RECOVERED");
    EXPECT_EQ(copy.has_value(), painted);
    if (copy) {
      std::string expected(kMapBytes, '\1');
      expected[74 * 150 + 74] = 2;  // land at the cursor's first cell
      EXPECT_EQ(*copy, expected);
    }
  }
}

// The next start of either program tells of a copy in one line, and loads
// or replaces nothing.
TEST_F(SavesUnderFaultsTest, TheNextStartTellsOfARecoveryCopy) {
  write("MAPFILE.GEN.RECOVERED", std::string(kMapBytes, '\2'));
  write("MAPFILE.BAK.RECOVERED", std::string(kMapBytes, '\6'));
  const PlainRun generator = run_without_terminal(QZMAPGEN_PROGRAM, directory(), {"G", "A"});
  EXPECT_EQ(generator.status, 0);
  EXPECT_EQ(generator.err, notice_of("MAPFILE.GEN") + notice_of("MAPFILE.BAK"));
  const PlainRun editor = run_without_terminal(QZEDIT_PROGRAM, directory(), {});
  EXPECT_EQ(editor.err.rfind(notice_of("MAPFILE.GEN") + notice_of("MAPFILE.BAK"), 0), 0u)
      << editor.err;
  EXPECT_EQ(read("MAPFILE.GEN.RECOVERED"), std::string(kMapBytes, '\2'));
  EXPECT_EQ(read("MAPFILE.BAK.RECOVERED"), std::string(kMapBytes, '\6'));
  EXPECT_FALSE(fs::exists(file("MAPFILE.BAK")));
}

// After the message box of a MAPFILE.BAK that cannot be read, the Setup
// dialog is on a clear screen, as it was first shown.
TEST_F(SavesUnderFaultsTest, TheSetupDialogComesBackWholeAfterTheMapFilesMessage) {
  ASSERT_EQ(mkfifo(file("MAPFILE.BAK").c_str(), 0666), 0);
  TerminalSession session(qzedit());
  ASSERT_TRUE(session.wait_for_text("Setup"));
  ASSERT_TRUE(session.wait_for_quiet());
  std::vector<std::string> first;
  for (int row = 0; row < session.rows(); ++row) first.push_back(session.row_text(row));
  session.send(kAltM);
  ASSERT_TRUE(session.wait_for_text("Could not read MAPFILE.BAK"));
  session.send_key(Key::escape);
  ASSERT_TRUE(session.wait_until([&] {
    return session.screen_text().find("Could not read") == std::string::npos &&
           session.screen_text().find("Setup") != std::string::npos;
  }));
  ASSERT_TRUE(session.wait_for_quiet());
  for (int row = 0; row < session.rows(); ++row) {
    EXPECT_EQ(session.row_text(row), first[size_t(row)]) << "row " << row;
  }
  session.send(kAltC);
  ASSERT_TRUE(session.wait_for_exit());
}

}  // namespace
}  // namespace e2e

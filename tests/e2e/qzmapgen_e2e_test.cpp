// The real qzmapgen in a pseudo-terminal, with real files in a temporary
// directory: what a sysop sees, types and finds on disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "grid/terrain_grid.h"
#include "mapgen/generator.h"
#include "mapgen/globals.h"
#include "session/headless_presenter.h"
#include "test_files.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kMapBytes = grid::kMapCells;

// A clock second for runs with a frozen clock, and that second in calendar
// seconds (UTC).
constexpr const char* kPinnedTime = "2026-03-04 05:06:07";
constexpr uint32_t kPinnedSeconds = 1772600767;

class QzmapgenTest : public ProgramDirectoryTest {
 protected:
  QzmapgenTest() : ProgramDirectoryTest("qzmapgen-e2e") {}

  SessionOptions run(std::vector<std::string> arguments) const {
    return in_directory(QZMAPGEN_PROGRAM, std::move(arguments));
  }

  // A map of one terrain with a few marked cells.
  static std::string map_of(char code) { return std::string(kMapBytes, code); }
};

struct UsageCase {
  std::vector<std::string> arguments;
  std::vector<std::string> messages;
};

TEST_F(QzmapgenTest, RejectedSwitchesPrintTheReasonsAndExamplesUnderThePrompt) {
  const std::vector<UsageCase> cases = {
      {{}, {"  No parameters passed.", "  V must not be only parameter."}},
      {{"V"}, {"  V must not be only parameter."}},
      {{"E"}, {"  Must LOAD or GENERATE in order to EDIT."}},
      {{"L", "A"}, {"  Exclusive switches: LOAD and AUTO-SAVE.", "  Must Generate to AUTO-SAVE."}},
      {{"G", "L", "E"}, {"  Exclusive switches: LOAD and GENERATE."}},
      {{"X", "G"}, {"  An invalid parameter was passed."}},
      {{"/G"}, {"  An invalid parameter was passed.", "  V must not be only parameter."}},
      {{"GA"}, {"  An invalid parameter was passed.", "  V must not be only parameter."}},
      // The usage text is the help there is.
      {{"--help"}, {"  An invalid parameter was passed.", "  V must not be only parameter."}},
  };
  for (const auto& usage : cases) {
    SCOPED_TRACE(::testing::PrintToString(usage.arguments));
    TerminalSession session(run(usage.arguments));
    ASSERT_TRUE(session.wait_for_exit());
    EXPECT_EQ(session.exit_code(), 0);
    std::vector<std::string> expected = {""};
    expected.insert(expected.end(), usage.messages.begin(), usage.messages.end());
    for (const char* line : {"  EXAMPLES:", "      QZMAPGEN V L   --  VGA mode.  Load MAPFILE.GEN",
                             "      QZMAPGEN G E   --  ANSI mode.  Generate map and edit",
                             "      QZMAPGEN G A   --  Generate map and autosave without view",
                             "      QZMAPGEN V L E --  Load MAPFILE.GEN and edit in VGA mode"}) {
      expected.emplace_back(line);
    }
    for (size_t row = 0; row < expected.size(); ++row) {
      EXPECT_EQ(session.row_text(static_cast<int>(row) + 1), expected[row]);
    }
    // The text is plain: it stands in the terminal's own colours.
    EXPECT_TRUE(session.cell(3, 2).foreground.is_default);
    expect_terminal_given_back(session);
    EXPECT_FALSE(fs::exists(file("MAPFILE.GEN")));
  }
}

TEST_F(QzmapgenTest, GenerateAndSaveLeavesTheFilledInStatusScreen) {
  TerminalSession session(run({"g", "a"}));
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 0);

  std::string rule;
  for (int i = 0; i < 78; ++i) rule += "═";
  EXPECT_EQ(session.row_text(1), "╔" + rule + "╗");
  EXPECT_EQ(text_at(session, 29, 2, 23), "Quorvanth Map Generator");
  EXPECT_EQ(session.cell(29, 2).foreground.index, 11);  // PC yellow is ANSI bright yellow
  EXPECT_EQ(session.cell(1, 21).text, "╚");
  EXPECT_EQ(session.cell(60, 21).text, "╩");
  EXPECT_EQ(session.cell(60, 11).text, "╦");
  EXPECT_EQ(text_at(session, 6, 8, 22), "Video Parameter : ANSI");
  EXPECT_EQ(text_at(session, 24, 9, 38), "No percentages read from QZMAPGEN.CFG.");
  EXPECT_EQ(session.cell(24, 9).foreground.index, 9);  // light red
  EXPECT_EQ(text_at(session, 5, 13, 47), "Ocean   :   0%   Total:11250   Remaining:     0");
  EXPECT_EQ(text_at(session, 5, 15, 47), "Forest  :   0%   Total: 3375   Remaining:     0");
  EXPECT_EQ(text_at(session, 5, 17, 47), "Swamp   :   0%   Total: 1125   Remaining:     0");
  EXPECT_EQ(text_at(session, 5, 19, 47), "Mountain:   0%   Total: 2250   Remaining:     0");
  EXPECT_EQ(session.cell(5, 17).foreground.index, 6);    // cyan
  EXPECT_EQ(session.cell(51, 19).foreground.index, 15);  // white
  EXPECT_EQ(text_at(session, 68, 19, 4), "ONLY");
  // The cursor waits below the screen for the shell's prompt.
  EXPECT_EQ(session.cursor_row(), 22);
  EXPECT_EQ(session.cursor_column(), 1);
  expect_terminal_given_back(session);

  EXPECT_EQ(read("MAPFILE.GEN").size(), static_cast<size_t>(kMapBytes));
  // Little is written while the run works: the screen once, then the changed
  // digits at most once a frame. The end (from the restore of the Alt mode
  // on) writes the last screen again in the terminal's own colours.
  const size_t finish = session.output().rfind("\x1b[?1036;1039r");
  ASSERT_NE(finish, std::string::npos);
  EXPECT_LE(finish, 4096u);
  EXPECT_LE(session.output_size() - finish, 4096u);
}

TEST_F(QzmapgenTest, TheSameClockSecondGivesTheSameWorld) {
  // faketime freezes the clock, so both runs seed from the same second.
  auto pinned = [&](const std::string& name) {
    SessionOptions options = run({"G", "A"});
    options.arguments.insert(options.arguments.begin(), {"-f", kPinnedTime, QZMAPGEN_PROGRAM});
    options.program = "faketime";
    // A sanitized build would refuse the preloaded clock library otherwise.
    options.environment = {{"TZ", "UTC"}, {"ASAN_OPTIONS", "verify_asan_link_order=0"}};
    TerminalSession session(options);
    ASSERT_TRUE(session.wait_for_exit());
    ASSERT_EQ(session.exit_code(), 0) << session.screen_text();
    fs::rename(file("MAPFILE.GEN"), file(name));
  };
  pinned("first.map");
  pinned("second.map");
  std::string first = read("first.map");
  ASSERT_EQ(first.size(), static_cast<size_t>(kMapBytes));
  EXPECT_TRUE(first == read("second.map"));

  // The world the generator makes from that second's seed, in this process.
  fs::path previous = fs::current_path();
  fs::current_path(directory());
  mapgen::qz = {};
  platform::use_headless_display();
  mapgen::qz.random_state = kPinnedSeconds & 0xFFFF;
  mapgen::gener_map();
  fs::current_path(previous);
  std::string expected(mapgen::qz.map.cells.begin(), mapgen::qz.map.cells.end());
  EXPECT_TRUE(first == expected);
}

TEST_F(QzmapgenTest, TheViewerScrollsAndQuitsWithoutAskingAfterALoad) {
  std::string map = map_of(1);
  map[0] = 2;                 // row 0, column 0: land
  map[130 * 150 + 80] = 10;   // row 130, column 80: forest, top-left after scrolling
  map[149 * 150 + 149] = 6;   // the last cell: mountain
  write("mapfile.gen", map);  // found whatever the case of its name

  TerminalSession session(run({"L"}));
  ASSERT_TRUE(session.wait_for_text("Quit"));
  EXPECT_EQ(session.cell(1, 1).text, "+");
  EXPECT_EQ(session.cell(1, 1).foreground.index, 2);
  EXPECT_EQ(session.cell(2, 1).text, "~");
  EXPECT_EQ(session.cell(2, 1).foreground.index, 4);  // PC blue is ANSI blue
  EXPECT_EQ(session.cell(21, 22).text, "L");
  EXPECT_EQ(session.cell(21, 22).foreground.index, 11);  // yellow is ANSI bright yellow

  for (int i = 0; i < 7; ++i) session.send("d");
  for (int i = 0; i < 3; ++i) session.send("R");
  // The window is drawn again after each key and may be shown half drawn:
  // wait for both corners of the last one.
  ASSERT_TRUE(session.wait_until(
      [&] { return session.cell(1, 1).text == "¥" && session.cell(70, 20).text == "^"; }));
  EXPECT_EQ(session.cell(1, 1).foreground.index, 10);
  EXPECT_EQ(session.cell(70, 20).text, "^");
  EXPECT_EQ(session.cell(70, 20).foreground.index, 3);  // brown is ANSI yellow

  session.send_key(Key::page_down);  // scan code 81 is "Q"
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 0);
  EXPECT_EQ(session.screen_text().find("Save map?"), std::string::npos);
  EXPECT_TRUE(read("mapfile.gen") == map);  // unchanged, under its own name
  expect_terminal_given_back(session);
}

TEST_F(QzmapgenTest, AKeyThatChangesNothingWritesNothing) {
  write("MAPFILE.GEN", map_of(2));
  TerminalSession session(run({"L"}));
  ASSERT_TRUE(session.wait_for_text("Quit"));
  session.send("u");  // already at the top: the window is drawn again, unchanged
  session.send("x");
  ASSERT_TRUE(session.wait_for_quiet(std::chrono::milliseconds(300)));
  size_t before = session.output_size();
  session.send("u");
  ASSERT_TRUE(session.wait_for_quiet(std::chrono::milliseconds(300)));
  EXPECT_EQ(session.output_size(), before);
  session.send("q");
  ASSERT_TRUE(session.wait_for_exit());
}

TEST_F(QzmapgenTest, TheEditorPaintsSavesWithF9AndAsksOnlyForUnsavedChanges) {
  write("MAPFILE.GEN", map_of(1));
  TerminalSession session(run({"L", "E"}));
  ASSERT_TRUE(session.wait_for_text("MODE"));
  session.send_key(Key::f2);     // forest, painted under the cursor at once
  session.send_key(Key::right);  // and on the cell entered
  session.send_key(Key::f4);     // land
  session.send_key(Key::down);
  session.send_key(Key::f9);
  std::string saved;
  ASSERT_TRUE(session.wait_until([&] {
    saved = read("MAPFILE.GEN");
    return saved.size() == static_cast<size_t>(kMapBytes) && saved[150 + 1] == 2;  // F9 wrote
  }));
  ASSERT_TRUE(session.wait_until([&] { return session.cell(2, 2).text == "+"; }));
  EXPECT_EQ(session.cell(1, 1).text, "¥");
  EXPECT_EQ(session.cell(74, 4).text, "L");  // mode name "Land"
  EXPECT_EQ(saved[0], 10);
  EXPECT_EQ(saved[1], 2);
  EXPECT_EQ(saved[150 + 1], 2);
  EXPECT_EQ(saved[2], 1);

  session.send_key(Key::escape);
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.screen_text().find("Save map?"), std::string::npos);
  expect_terminal_given_back(session);
}

TEST_F(QzmapgenTest, TheClosingPromptSavesOnlyOnY) {
  struct Answer {
    std::string key;
    bool saves;
  };
  for (const Answer& answer : {Answer{"n", false}, Answer{"\r", false}, Answer{"\x1b", false},
                               Answer{"y", true}, Answer{"Y", true}}) {
    SCOPED_TRACE(answer.key);
    write("MAPFILE.GEN", map_of(1));
    TerminalSession session(run({"L", "E"}));
    ASSERT_TRUE(session.wait_for_text("MODE"));
    session.send_key(Key::f6);  // mountain at row 0, column 0
    session.send_key(Key::escape);
    ASSERT_TRUE(session.wait_for_text("Save map?"));
    EXPECT_EQ(session.row_text(3), "   Save map?");
    EXPECT_EQ(session.cell(4, 3).foreground.index, 10);
    session.send(answer.key);
    ASSERT_TRUE(session.wait_for_exit());
    EXPECT_EQ(read("MAPFILE.GEN")[0], answer.saves ? 6 : 1);
    expect_terminal_given_back(session);
  }
}

TEST_F(QzmapgenTest, AGeneratedWorldIsOfferedForSaving) {
  TerminalSession session(run({"G"}));
  ASSERT_TRUE(session.wait_for_text("Quit"));
  session.send("q");
  ASSERT_TRUE(session.wait_for_text("Save map?"));
  session.send("y");
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(read("MAPFILE.GEN").size(), static_cast<size_t>(kMapBytes));
}

TEST_F(QzmapgenTest, CtrlCEndsAtOnceWithoutSaving) {
  write("MAPFILE.GEN", map_of(1));
  TerminalSession session(run({"L", "E"}));
  ASSERT_TRUE(session.wait_for_text("MODE"));
  session.send_key(Key::f2);
  session.send("\x03");
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_signal(), SIGINT);
  EXPECT_TRUE(read("MAPFILE.GEN") == map_of(1));
  expect_terminal_given_back(session);
}

TEST_F(QzmapgenTest, AMissingMapIsReportedAndTheEmptyMapCanBeEditedAndSaved) {
  TerminalSession session(run({"L", "E"}));
  ASSERT_TRUE(session.wait_for_text("MODE"));
  EXPECT_EQ(session.cell(1, 1).text, ".");  // an unset cell
  EXPECT_EQ(session.cell(1, 1).foreground.index, 7);
  session.send_key(Key::f5);
  session.send_key(Key::f9);
  session.send_key(Key::escape);
  ASSERT_TRUE(session.wait_for_exit());
  std::string saved = read("MAPFILE.GEN");
  ASSERT_EQ(saved.size(), static_cast<size_t>(kMapBytes));
  EXPECT_EQ(saved[0], 1);
  EXPECT_EQ(saved.find_first_not_of('\0', 1), std::string::npos);
}

struct UnreadableCase {
  const char* name;
  std::function<void(const ProgramDirectoryTest&)> make;
  bool as_nobody;
  const char* reason;
};

// A map there but unreadable: its message and reason stay until a key, the
// empty map can be edited, and neither F9 nor the closing question replaces
// the file without a Y.
TEST_F(QzmapgenTest, AMapThatCannotBeReadIsToldAndNotReplacedUnasked) {
  const std::vector<UnreadableCase> cases = {
      {"pipe", [](const auto&) { mkfifo("MAPFILE.GEN", 0666); }, false,
       "  MAPFILE.GEN: it is a named pipe."},
      {"directory", [](const auto&) { fs::create_directory("MAPFILE.GEN"); }, false,
       "  MAPFILE.GEN: it is a directory."},
      {"dangling link", [](const auto&) { fs::create_symlink("share/MAPFILE.GEN", "MAPFILE.GEN"); },
       false, "  MAPFILE.GEN: it links to share/MAPFILE.GEN, which does not exist."},
      {"no read permission",
       [](const auto&) {
         test_support::write_file("MAPFILE.GEN", std::string(kMapBytes, 2));
         chmod("MAPFILE.GEN", 0200);
       },
       true, "  MAPFILE.GEN: Permission denied."},
  };
  fs::path previous = fs::current_path();
  fs::current_path(directory());
  chmod(".", 0777);
  for (const UnreadableCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.as_nobody && !can_run_as_nobody()) continue;
    c.make(*this);
    const auto entry_before = fs::symlink_status("MAPFILE.GEN").type();
    SessionOptions options = run({"L", "E"});
    TerminalSession session(c.as_nobody ? as_nobody(options) : options);
    ASSERT_TRUE(session.wait_for_text("Press a key to go on..."));
    EXPECT_NE(session.screen_text().find("Unable to open MAPFILE.GEN file for READING..."),
              std::string::npos);
    EXPECT_NE(session.screen_text().find(c.reason), std::string::npos) << session.screen_text();
    EXPECT_EQ(session.screen_text().find("MODE"), std::string::npos) << "no map yet";
    session.send(" ");
    ASSERT_TRUE(session.wait_for_text("MODE"));
    EXPECT_EQ(session.cell(1, 1).text, ".");
    session.send_key(Key::f2);
    session.send_key(Key::f9);
    ASSERT_TRUE(session.wait_for_text("Replace MAPFILE.GEN (Y/N)?"));
    EXPECT_EQ(session.row_text(22),
              "  MAPFILE.GEN could not be read: its content would be replaced.");
    session.send("n");
    ASSERT_TRUE(session.wait_until([&] { return session.row_text(23).empty(); }));
    session.send_key(Key::escape);
    ASSERT_TRUE(session.wait_for_text("Save map?"));
    session.send("y");
    ASSERT_TRUE(session.wait_for_text("Replace MAPFILE.GEN (Y/N)?"));
    session.send("n");
    ASSERT_TRUE(session.wait_for_exit());
    EXPECT_EQ(session.exit_code(), 0);
    expect_terminal_given_back(session);
    EXPECT_EQ(fs::symlink_status("MAPFILE.GEN").type(), entry_before);
    EXPECT_FALSE(fs::exists("share"));
    fs::remove_all("MAPFILE.GEN");
  }
  fs::current_path(previous);
}

// A link to a map that is not there: Y writes the map where it points.
TEST_F(QzmapgenTest, YReplacesAMapThatCouldNotBeRead) {
  fs::create_symlink("world.gen", file("MAPFILE.GEN"));
  TerminalSession session(run({"L", "E"}));
  ASSERT_TRUE(session.wait_for_text("Press a key to go on..."));
  session.send_key(Key::down);  // a whole extended key goes on, nothing more
  ASSERT_TRUE(session.wait_for_text("MODE"));
  session.send_key(Key::f5);
  session.send_key(Key::escape);
  ASSERT_TRUE(session.wait_for_text("Save map?"));
  session.send("y");
  ASSERT_TRUE(session.wait_for_text("Replace MAPFILE.GEN (Y/N)?"));
  session.send("Y");
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 0);
  EXPECT_TRUE(fs::is_symlink(file("MAPFILE.GEN")));
  std::string saved = read("world.gen");
  ASSERT_EQ(saved.size(), static_cast<size_t>(kMapBytes));
  EXPECT_EQ(saved[0], 1);  // the water painted at the cursor's first cell
}

// A full disk at "Save map?": the reason, the question again, and the world
// is saved once there is room; N instead ends with status 1.
TEST_F(QzmapgenTest, AFullDiskAtTheClosingQuestionAsksAgain) {
  SmallTmpfs disk(file("disk").string(), "64k");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  const fs::path filler = file("disk") / "filler";
  for (bool room_made : {false, true}) {
    SCOPED_TRACE(room_made ? "room made" : "given up");
    {
      std::ofstream fill(filler, std::ios::binary);
      fill << std::string(1 << 20, 'x');  // more than there is room for
    }
    SessionOptions options = run({"G"});
    options.working_directory = file("disk").string();
    TerminalSession session(options);
    ASSERT_TRUE(session.wait_for_text("Quit"));
    session.send("q");
    ASSERT_TRUE(session.wait_for_text("Save map?"));
    session.send("y");
    ASSERT_TRUE(session.wait_for_text("Unable to write MAPFILE.GEN: No space left on device..."));
    ASSERT_TRUE(session.wait_until([&] { return session.row_text(7) == "   Save map?"; }))
        << session.screen_text();
    if (room_made) fs::remove(filler);
    session.send(room_made ? "y" : "n");
    ASSERT_TRUE(session.wait_for_exit());
    EXPECT_EQ(session.exit_code(), room_made ? 0 : 1);
    EXPECT_EQ(fs::exists(file("disk") / "MAPFILE.GEN"), room_made);
    if (room_made) {
      EXPECT_EQ(fs::file_size(file("disk") / "MAPFILE.GEN"), uintmax_t(kMapBytes));
    }
    expect_terminal_given_back(session);
    // Nothing but what the test made and the map is on the disk.
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(file("disk"))) entries += entry.exists();
    EXPECT_EQ(entries, 1u);
  }
}

// A folder the sysop cannot write: the fixed message, the reason naming the
// folder on the next line, and the question again.
TEST_F(QzmapgenTest, AFolderThatCannotBeWrittenIsNamedUnderTheFixedMessage) {
  if (!can_run_as_nobody()) GTEST_SKIP() << "dropping to nobody needs root";
  chmod(directory().c_str(), 0555);
  TerminalSession session(as_nobody(run({"G"})));
  ASSERT_TRUE(session.wait_for_text("Quit"));
  session.send("q");
  ASSERT_TRUE(session.wait_for_text("Save map?"));
  session.send("y");
  ASSERT_TRUE(session.wait_for_text("Unable to open output file for write..."));
  EXPECT_EQ(session.row_text(5), "  Unable to open output file for write...");
  EXPECT_EQ(session.row_text(6), "  MAPFILE.GEN: its folder .: Permission denied.");
  ASSERT_TRUE(session.wait_until([&] { return session.row_text(8) == "   Save map?"; }));
  session.send("n");
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 1);
  EXPECT_FALSE(fs::exists(file("MAPFILE.GEN")));
}

// Without a terminal: stdout and stdin are pipes, as under cron.
TEST_F(QzmapgenTest, WithoutATerminalGenerateAndSaveWritesPlainText) {
  PlainRun result = run_without_terminal(QZMAPGEN_PROGRAM, directory(), {"G", "A"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
  EXPECT_NE(result.out.find("Quorvanth Map Generator"), std::string::npos);
  EXPECT_NE(result.out.find("Total:11250   Remaining:     0"), std::string::npos);
  EXPECT_EQ(read("MAPFILE.GEN").size(), static_cast<size_t>(kMapBytes));
}

// From cron, whose crontab line often sends standard output to /dev/null: a
// failed save is also told on standard error.
TEST_F(QzmapgenTest, WithoutATerminalAFailedSaveIsToldOnStandardError) {
  SmallTmpfs disk(file("disk").string(), "64k");
  if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  {
    std::ofstream fill(file("disk") / "filler", std::ios::binary);
    fill << std::string(1 << 20, 'x');  // more than there is room for
  }
  PlainRun result = run_without_terminal(QZMAPGEN_PROGRAM, file("disk").string(), {"G", "A"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.out.find("Unable to write MAPFILE.GEN: No space left on device..."),
            std::string::npos)
      << result.out;
  EXPECT_EQ(result.err, "QZMAPGEN could not save MAPFILE.GEN: No space left on device.\n");
  EXPECT_FALSE(fs::exists(file("disk") / "MAPFILE.GEN"));
}

TEST_F(QzmapgenTest, WithoutATerminalAViewSaysSoAndChangesNothing) {
  write("MAPFILE.GEN", map_of(2));
  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{"G"}, {"L", "E"}, {"G", "E"}}) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    PlainRun result = run_without_terminal(QZMAPGEN_PROGRAM, directory(), arguments);
    EXPECT_NE(result.status, 0);
    EXPECT_NE(result.err.find("terminal"), std::string::npos);
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
    EXPECT_TRUE(read("MAPFILE.GEN") == map_of(2));
  }
}

TEST_F(QzmapgenTest, VersionPrintsTheVersionAloneAndTouchesNothing) {
  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{"--version"}, {"G", "A", "--version"}}) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    PlainRun result = run_without_terminal(QZMAPGEN_PROGRAM, directory(), arguments);
    EXPECT_EQ(result.status, 0);
    expect_version_notice(result.out, "qzmapgen", QZ_VERSION);
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(read_if_present("MAPFILE.GEN").has_value());
  }
}

}  // namespace
}  // namespace e2e

// The real qzedit in a pseudo-terminal, with real files in a temporary
// directory: the Setup dialog, QZ.SYS, visits to the big map editor (headless
// and in a desktop window on a private X display) and MAPFILE.BAK.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "grid/terrain_grid.h"
#include "png_reading.h"
#include "shell_command.h"
#include "test_files.h"
#include "window_capture.h"
#include "xvfb_display.h"

namespace e2e {
namespace {

using test_support::run_command;

constexpr int kMapBytes = grid::kMapCells;
constexpr const char* kAltM = "\x1bm";
constexpr const char* kAltO = "\x1bo";
constexpr const char* kAltC =
    "\x1b"
    "c";
constexpr const char* kAltP = "\x1bp";

class QzeditTest : public ProgramDirectoryTest {
 protected:
  QzeditTest() : ProgramDirectoryTest("qzedit-e2e") {}

  SessionOptions run(std::vector<std::pair<std::string, std::string>> environment = {}) const {
    SessionOptions options;
    options.program = QZEDIT_PROGRAM;
    options.working_directory = directory();
    options.environment = {{"QZ_GRAPHICS", "headless"}};
    for (auto& setting : environment) options.environment.push_back(setting);
    return options;
  }
};

// The record as the dialog writes it: 15 bytes, then the two names padded.
std::string record(const std::string& leading, const std::string& bbs, const std::string& sysop) {
  auto padded = [](std::string text) {
    text.resize(25, ' ');
    return text;
  };
  return leading + padded(bbs) + padded(sysop);
}

TEST_F(QzeditTest, TheSetupDialogStandsInItsFrameInItsColours) {
  TerminalSession session(run());
  ASSERT_TRUE(session.wait_for_text("Setup"));
  // The frame: 45 x 16 at row 3, column 21 counted from 0.
  EXPECT_EQ(session.cell(22, 4).text, "╔");
  EXPECT_EQ(session.cell(66, 19).text, "╝");
  EXPECT_EQ(session.cell(40, 12).background.index, 7);  // light grey
  struct Place {
    int column;
    int row;
    const char* text;
    int background;  // as the terminal shows the PC colour
  };
  for (const Place& place : {
           Place{24, 6, "SysOp Name:", 4},  // blue
           Place{24, 9, "BBS Name:", 4},
           Place{54, 8, "Map Edit", 12},     // light blue, a bright background
           Place{53, 12, "Player Edit", 8},  // dark grey
           Place{29, 16, "OK", 6},           // cyan
           Place{40, 16, "Cancel", 6},
       }) {
    SCOPED_TRACE(place.text);
    EXPECT_EQ(text_at(session, place.column, place.row, int(std::string(place.text).size())),
              place.text);
    EXPECT_EQ(session.cell(place.column + 1, place.row).background.index, place.background);
  }
  EXPECT_EQ(session.cell(25, 6).foreground.index, 14);  // light cyan on blue
  EXPECT_EQ(session.cell(24, 7).background.index, 0);   // the text box, black
  session.send(kAltC);
  ASSERT_TRUE(session.wait_for_exit());
  expect_terminal_given_back(session);
}

TEST_F(QzeditTest, OkWritesTheUpperCasedNamesAndCancelWritesNothing) {
  {
    TerminalSession session(run());
    ASSERT_TRUE(session.wait_for_text("Setup"));
    session.send("sysop joe\tjoe's bbs\t");
    ASSERT_TRUE(session.wait_for_text("JOE'S BBS"));
    EXPECT_NE(session.screen_text().find("SYSOP JOE"), std::string::npos);
    session.send(kAltO);
    ASSERT_TRUE(session.wait_for_exit());
    EXPECT_EQ(session.exit_code(), 0);
    EXPECT_EQ(read_if_present("QZ.SYS"), record(std::string(15, ' '), "JOE'S BBS", "SYSOP JOE"));
    expect_terminal_given_back(session);
  }
  {
    // The names come back from the file; changes cancelled are not written.
    TerminalSession session(run());
    ASSERT_TRUE(session.wait_for_text("SYSOP JOE"));
    session.send("xyz\t");
    session.send(kAltC);
    ASSERT_TRUE(session.wait_for_exit());
    EXPECT_EQ(read_if_present("QZ.SYS"), record(std::string(15, ' '), "JOE'S BBS", "SYSOP JOE"));
  }
}

TEST_F(QzeditTest, CancelLeavesANewQzSysEmptyAndTheRestOfAnOldOneAlone) {
  {
    TerminalSession session(run());
    ASSERT_TRUE(session.wait_for_text("Setup"));
    session.send(kAltC);
    ASSERT_TRUE(session.wait_for_exit());
    EXPECT_EQ(read_if_present("QZ.SYS"), "");
  }
  const std::string old = record("0123456789ABCDE", "OLD BBS", "OLD SYSOP") + "tail bytes\x1b\xff";
  write("QZ.SYS", old);
  TerminalSession session(run());
  ASSERT_TRUE(session.wait_for_text("OLD SYSOP"));
  session.send("\x1b[F new");  // End, then type
  session.send(kAltO);
  ASSERT_TRUE(session.wait_for_exit());
  std::string expected = old;
  expected.replace(0, 65, record("0123456789ABCDE", "OLD BBS", "OLD SYSOP NEW"));
  EXPECT_EQ(read_if_present("QZ.SYS"), expected);
}

TEST_F(QzeditTest, PlayerEditAsksForAGameAndChangesNothing) {
  TerminalSession session(run());
  ASSERT_TRUE(session.wait_for_text("Setup"));
  session.send(kAltP);
  ASSERT_TRUE(session.wait_for_text("Edit players in which game?"));
  EXPECT_NE(session.screen_text().find("INDEX"), std::string::npos);
  session.send_key(Key::enter);
  ASSERT_TRUE(session.wait_until([&] {
    const std::string shown = session.screen_text();
    return shown.find("which game") == std::string::npos &&
           shown.find("Map Edit") != std::string::npos;  // the dialog, as it was
  }));
  session.send(kAltC);
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(read_if_present("QZ.SYS"), "");
}

TEST_F(QzeditTest, AMapEditVisitPaintsSavesAndReturnsToTheDialog) {
  const std::string png = file("page.png").string();
  TerminalSession session(run({{"QZ_HEADLESS_PNG", png}}));
  ASSERT_TRUE(session.wait_for_text("Setup"));
  session.send("a sysop");
  session.send(kAltM);
  // The help page is on view first; the map is drawn on the hidden page.
  std::optional<platform::RgbImage> page;
  ASSERT_TRUE(eventually([&] {
    page = test_support::read_png_file(png);
    return page && page->width == 640 && page->height == 350;
  }));
  // Created all water at once, before the map is drawn.
  EXPECT_TRUE(
      eventually([&] { return read_if_present("MAPFILE.BAK") == std::string(kMapBytes, 1); }));

  // Land mode paints the cursor cell (75, 75) and each cell moved onto.
  session.send("+");
  session.send_key(Key::right);
  session.send_key(Key::right);
  session.send(" q");
  ASSERT_TRUE(session.wait_for_text("Save changes (Y/n)?"));
  session.send_key(Key::enter);                   // anything but N saves
  ASSERT_TRUE(session.wait_for_text("A SYSOP"));  // back in the dialog, as stored
  std::string map = *read_if_present("MAPFILE.BAK");
  ASSERT_EQ(map.size(), static_cast<size_t>(kMapBytes));
  for (int column = 75; column <= 77; ++column) EXPECT_EQ(map[74 * 150 + column - 1], 2);
  EXPECT_EQ(map[74 * 150 + 78 - 1], 1);
  session.send(kAltO);
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(read_if_present("QZ.SYS"), record(std::string(15, ' '), "", "A SYSOP"));
  expect_terminal_given_back(session);
}

TEST_F(QzeditTest, F10InTheMapEditorEndsAtOnceWithoutWriting) {
  write("QZ.SYS", record("ABCDEFGHIJKLMNO", "BBS", "SYSOP"));
  TerminalSession session(run());
  ASSERT_TRUE(session.wait_for_text("SYSOP"));
  session.send("changed");
  session.send(kAltM);
  ASSERT_TRUE(eventually([&] { return read_if_present("MAPFILE.BAK").has_value(); }));
  session.send("+");
  session.send_key(Key::f10);
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 0);
  EXPECT_EQ(read_if_present("QZ.SYS"), record("ABCDEFGHIJKLMNO", "BBS", "SYSOP"));
  EXPECT_TRUE(read_if_present("MAPFILE.BAK") == std::string(kMapBytes, 1));
  expect_terminal_given_back(session);
}

TEST_F(QzeditTest, TheMapEditorRunsInADesktopWindow) {
  test_support::XvfbDisplay display(1600, 1200);
  const std::string on_display = "DISPLAY=" + display.name() + " ";
  SessionOptions options = run();
  options.environment = {{"DISPLAY", display.name()}};
  TerminalSession session(options);
  ASSERT_TRUE(session.wait_for_text("Setup"));
  session.send(kAltM);
  const std::string window = find_window(on_display);
  ASSERT_FALSE(window.empty());

  auto window_picture = [&] {
    return test_support::capture_window(display.name(), std::stoul(window));
  };
  constexpr platform::Rgb kBlue{0x00, 0x00, 0xAA};
  // The help page comes first, on the blue the map frame sets once the map
  // is drawn; then the editor reads keys.
  std::optional<platform::RgbImage> picture;
  ASSERT_TRUE(eventually([&] {
    picture = window_picture();
    return picture && picture->width == 1280 && picture->at(0, 0) == kBlue;
  }));
  // F1 shows the map page: 640 x 350 at twice the size, stretched to 4:3,
  // on blue, framed in yellow.
  run_command(on_display + "xdotool key --window " + window + " F1");
  ASSERT_TRUE(eventually([&] {
    picture = window_picture();
    return picture && picture->width == 1280 && picture->height == 960 &&
           picture->at(0, 0) == (platform::Rgb{0xFF, 0xFF, 0x55}) && picture->at(900, 600) == kBlue;
  }));

  run_command(on_display + "xdotool key --window " + window + " plus Right space q");
  ASSERT_TRUE(session.wait_for_text("Save changes (Y/n)?"));
  session.send("y");
  ASSERT_TRUE(session.wait_for_text("Map Edit"));
  std::string map = *read_if_present("MAPFILE.BAK");
  EXPECT_EQ(map[74 * 150 + 74], 2);
  EXPECT_EQ(map[74 * 150 + 75], 2);

  // The desktop goes away under a second visit: the visit ends as by Q,
  // with the question asked in the terminal, and the dialog comes back.
  ASSERT_EQ(session.screen_text().find("Save changes"), std::string::npos);
  session.send(kAltM);
  const std::string second_window = find_window(on_display);
  ASSERT_FALSE(second_window.empty());
  ASSERT_TRUE(eventually([&] {  // the help page is up again
    auto picture = test_support::capture_window(display.name(), std::stoul(second_window));
    return picture && picture->width == 1280 && picture->at(0, 0) == kBlue;
  }));
  display.end();
  ASSERT_TRUE(session.wait_for_text("Save changes (Y/n)?")) << session.screen_text();
  session.send("y");
  ASSERT_TRUE(session.wait_for_text("Map Edit"));
  EXPECT_EQ(read_if_present("MAPFILE.BAK"), map);
  session.send(kAltC);
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 0);
  expect_terminal_given_back(session);
}

// Where nothing can be written, the dialog still shows the names read; OK
// says why QZ.SYS cannot be written and the dialog stays with what was
// typed; Map Edit says why MAPFILE.BAK cannot be created and brings the
// dialog back; Cancel ends. Checked on a read-only medium and in a folder
// the sysop cannot write.
void ExpectTheDialogKeptWhereNothingCanBeWritten(TerminalSession& session) {
  ASSERT_TRUE(session.wait_for_text("OLD SYSOP"));
  session.send("\x1b[F x");  // End, then type
  session.send(kAltO);
  ASSERT_TRUE(session.wait_for_text("QZ.SYS cannot be written"));
  EXPECT_EQ(session.screen_text().find("Map Edit"), std::string::npos) << "in the dialog's place";
  session.send_key(Key::enter);
  ASSERT_TRUE(session.wait_for_text("OLD SYSOP X"));
  session.send(kAltM);
  ASSERT_TRUE(session.wait_for_text("Could not create MAPFILE.BAK"));
  session.send_key(Key::enter);
  ASSERT_TRUE(session.wait_until([&] {
    const std::string shown = session.screen_text();
    return shown.find("Could not create") == std::string::npos &&
           shown.find("OLD SYSOP X") != std::string::npos;
  }));
  session.send(kAltC);
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 0);
  expect_terminal_given_back(session);
}

TEST_F(QzeditTest, OnAReadOnlyMediumTheDialogIsShownAndKept) {
  SmallTmpfs medium(file("medium").string(), "64k");
  if (!medium.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root";
  const std::string old = record("0123456789ABCDE", "OLD BBS", "OLD SYSOP");
  test_support::write_file((file("medium") / "QZ.SYS").string(), old);
  ASSERT_TRUE(medium.make_read_only());
  SessionOptions options = run();
  options.working_directory = file("medium").string();
  TerminalSession session(options);
  ExpectTheDialogKeptWhereNothingCanBeWritten(session);
  EXPECT_EQ(test_support::read_file((file("medium") / "QZ.SYS").string()), old);
}

TEST_F(QzeditTest, InAFolderThatCannotBeWrittenTheDialogIsShownAndKept) {
  if (!can_run_as_nobody()) GTEST_SKIP() << "dropping to nobody needs root";
  const std::string old = record("0123456789ABCDE", "OLD BBS", "OLD SYSOP");
  write("QZ.SYS", old);
  chmod(file("QZ.SYS").c_str(), 0644);
  chmod(directory().c_str(), 0555);
  TerminalSession session(as_nobody(run()));
  ExpectTheDialogKeptWhereNothingCanBeWritten(session);
  EXPECT_EQ(read_if_present("QZ.SYS"), old);
  EXPECT_FALSE(read_if_present("MAPFILE.BAK").has_value());
}

// A MAPFILE.BAK that cannot be read: the reason, then the dialog with the
// names as typed, and the run goes on to OK.
TEST_F(QzeditTest, AMapFileThatCannotBeReadIsToldAndTheDialogComesBack) {
  ASSERT_EQ(mkfifo(file("MAPFILE.BAK").c_str(), 0666), 0);
  TerminalSession session(run());
  ASSERT_TRUE(session.wait_for_text("Setup"));
  session.send("a sysop");
  session.send(kAltM);
  ASSERT_TRUE(session.wait_for_text("Could not read MAPFILE.BAK: it is a named pipe"));
  session.send_key(Key::escape);
  ASSERT_TRUE(session.wait_for_text("A SYSOP"));
  session.send(kAltO);
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 0);
  EXPECT_EQ(read_if_present("QZ.SYS"), record(std::string(15, ' '), "", "A SYSOP"));
  struct stat info;
  ASSERT_EQ(lstat(file("MAPFILE.BAK").c_str(), &info), 0);
  EXPECT_TRUE(S_ISFIFO(info.st_mode));
  expect_terminal_given_back(session);
}

TEST_F(QzeditTest, WithoutATerminalItSaysSoAndTouchesNoFile) {
  pid_t child = fork();
  if (child == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (chdir(directory().c_str()) != 0) _exit(127);
    execl(QZEDIT_PROGRAM, QZEDIT_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_FALSE(read_if_present("QZ.SYS").has_value());
}

TEST_F(QzeditTest, HelpAndVersionAnswerWithoutATerminalAndTouchNoFile) {
  for (const char* help_switch : {"--help", "-h"}) {
    SCOPED_TRACE(help_switch);
    PlainRun help = run_without_terminal(QZEDIT_PROGRAM, directory(), {help_switch});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.out.rfind("Usage: qzedit", 0), 0u);
    for (const char* told :
         {"QZ.SYS", "MAPFILE.BAK", "QZSHOT00.PNG", "QZ_GRAPHICS", "QZ_PALETTE", "QZ_SQUARE_PIXELS",
          "QZ_HEADLESS_PNG", "COLORTERM", "ESCDELAY", "DISPLAY", "WAYLAND_DISPLAY"}) {
      EXPECT_NE(help.out.find(told), std::string::npos) << told;
    }
  }
  PlainRun version = run_without_terminal(QZEDIT_PROGRAM, directory(), {"X", "--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.err, "");
  expect_version_notice(version.out, "qzedit", QZ_VERSION);
  EXPECT_FALSE(read_if_present("QZ.SYS").has_value());
}

// An argument it does not know gets the usage on standard error and status
// 2, before the dialog could leave an empty QZ.SYS behind.
TEST_F(QzeditTest, AnUnknownArgumentGetsTheUsageOnStandardErrorAndTouchesNoFile) {
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"foo"}, {"X", "Setup"}, {"-x"}, {"--"}, {""}, {"QZ.SYS"}}) {
    SCOPED_TRACE(::testing::PrintToString(arguments));
    PlainRun result = run_without_terminal(QZEDIT_PROGRAM, directory(), arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "qzedit: unknown argument '" + arguments[0] +
                              "'\nUsage: qzedit [-h | --help | --version]\n"
                              "Try 'qzedit --help' for more information.\n");
  }
  PlainRun control = run_without_terminal(QZEDIT_PROGRAM, directory(), {"a\x1b[2Jb"});
  EXPECT_NE(control.err.find("'a?[2Jb'"), std::string::npos) << control.err;
  EXPECT_FALSE(read_if_present("QZ.SYS").has_value());
  EXPECT_FALSE(read_if_present("MAPFILE.BAK").has_value());
}

TEST_F(QzeditTest, AnUnknownArgumentInATerminalShowsNoDialog) {
  SessionOptions options = run();
  options.arguments = {"foo"};
  TerminalSession session(options);
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 2);
  EXPECT_NE(session.screen_text().find("Usage: qzedit"), std::string::npos);
  // Nothing but the message reached the terminal: no screen was drawn.
  EXPECT_EQ(session.output().find('\x1b'), std::string::npos);
  EXPECT_FALSE(read_if_present("QZ.SYS").has_value());
}

}  // namespace
}  // namespace e2e

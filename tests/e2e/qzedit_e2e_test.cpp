// The real qzedit in a pseudo-terminal, with real files in a temporary
// directory: the Setup dialog, QZ.SYS, visits to the big map editor (headless
// and in a desktop window on a private X display) and MAPFILE.BAK.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "png_file.h"
#include "terminal_session.h"
#include "xvfb_display.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kMapBytes = 22500;
constexpr const char* kAltM = "\x1bm";
constexpr const char* kAltO = "\x1bo";
constexpr const char* kAltC =
    "\x1b"
    "c";
constexpr const char* kAltP = "\x1bp";

std::string run_command(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[65536];
  size_t count;
  while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, count);
  pclose(pipe);
  return out;
}

// Polls for what another process brings about; the limit is a safety net.
bool eventually(const std::function<bool()>& condition) {
  for (int tries = 0; tries < 200; ++tries) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

class QzeditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qzedit-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
  }
  void TearDown() override { fs::remove_all(directory_); }

  SessionOptions run(std::vector<std::pair<std::string, std::string>> environment = {}) const {
    SessionOptions options;
    options.program = QZEDIT_PROGRAM;
    options.working_directory = directory_;
    options.environment = {{"QZ_GRAPHICS", "headless"}};
    for (auto& setting : environment) options.environment.push_back(setting);
    return options;
  }

  fs::path file(const std::string& name) const { return fs::path(directory_) / name; }
  std::optional<std::string> read(const std::string& name) const {
    if (!fs::exists(file(name))) return std::nullopt;
    std::ifstream in(file(name), std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  }
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(file(name), std::ios::binary) << bytes;
  }

  std::string directory_;
};

// The record as the dialog writes it: 15 bytes, then the two names padded.
std::string record(const std::string& leading, const std::string& bbs, const std::string& sysop) {
  auto padded = [](std::string text) {
    text.resize(25, ' ');
    return text;
  };
  return leading + padded(bbs) + padded(sysop);
}

std::string text_at(const TerminalSession& session, int column, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += session.cell(column + i, row).text;
  return text;
}

void expect_terminal_given_back(const TerminalSession& session) {
  EXPECT_TRUE(same_terminal_modes(session.modes_at_start(), session.modes_now()));
  EXPECT_TRUE(session.cursor_visible());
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
    EXPECT_EQ(read("QZ.SYS"), record(std::string(15, ' '), "JOE'S BBS", "SYSOP JOE"));
    expect_terminal_given_back(session);
  }
  {
    // The names come back from the file; changes cancelled are not written.
    TerminalSession session(run());
    ASSERT_TRUE(session.wait_for_text("SYSOP JOE"));
    session.send("xyz\t");
    session.send(kAltC);
    ASSERT_TRUE(session.wait_for_exit());
    EXPECT_EQ(read("QZ.SYS"), record(std::string(15, ' '), "JOE'S BBS", "SYSOP JOE"));
  }
}

TEST_F(QzeditTest, CancelLeavesANewQzSysEmptyAndTheRestOfAnOldOneAlone) {
  {
    TerminalSession session(run());
    ASSERT_TRUE(session.wait_for_text("Setup"));
    session.send(kAltC);
    ASSERT_TRUE(session.wait_for_exit());
    EXPECT_EQ(read("QZ.SYS"), "");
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
  EXPECT_EQ(read("QZ.SYS"), expected);
}

TEST_F(QzeditTest, PlayerEditAsksForAGameAndChangesNothing) {
  TerminalSession session(run());
  ASSERT_TRUE(session.wait_for_text("Setup"));
  session.send(kAltP);
  ASSERT_TRUE(session.wait_for_text("Edit players in which game?"));
  EXPECT_NE(session.screen_text().find("INDEX"), std::string::npos);
  session.send_key(Key::enter);
  ASSERT_TRUE(session.wait_until(
      [&] { return session.screen_text().find("which game") == std::string::npos; }));
  EXPECT_NE(session.screen_text().find("Map Edit"), std::string::npos);
  session.send(kAltC);
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(read("QZ.SYS"), "");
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
    page = platform::read_png_file(png);
    return page && page->width == 640 && page->height == 350;
  }));
  EXPECT_TRUE(read("MAPFILE.BAK") == std::string(kMapBytes, 1));  // created at once

  // Land mode paints the cursor cell (75, 75) and each cell moved onto.
  session.send("+");
  session.send_key(Key::right);
  session.send_key(Key::right);
  session.send(" q");
  ASSERT_TRUE(session.wait_for_text("Save changes (Y/n)?"));
  session.send_key(Key::enter);                   // anything but N saves
  ASSERT_TRUE(session.wait_for_text("A SYSOP"));  // back in the dialog, as stored
  std::string map = *read("MAPFILE.BAK");
  ASSERT_EQ(map.size(), static_cast<size_t>(kMapBytes));
  for (int column = 75; column <= 77; ++column) EXPECT_EQ(map[74 * 150 + column - 1], 2);
  EXPECT_EQ(map[74 * 150 + 78 - 1], 1);
  session.send(kAltO);
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(read("QZ.SYS"), record(std::string(15, ' '), "", "A SYSOP"));
  expect_terminal_given_back(session);
}

TEST_F(QzeditTest, F10InTheMapEditorEndsAtOnceWithoutWriting) {
  write("QZ.SYS", record("ABCDEFGHIJKLMNO", "BBS", "SYSOP"));
  TerminalSession session(run());
  ASSERT_TRUE(session.wait_for_text("SYSOP"));
  session.send("changed");
  session.send(kAltM);
  ASSERT_TRUE(eventually([&] { return read("MAPFILE.BAK").has_value(); }));
  session.send("+");
  session.send_key(Key::f10);
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 0);
  EXPECT_EQ(read("QZ.SYS"), record("ABCDEFGHIJKLMNO", "BBS", "SYSOP"));
  EXPECT_TRUE(read("MAPFILE.BAK") == std::string(kMapBytes, 1));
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
  std::string window;
  ASSERT_TRUE(eventually([&] {
    window = run_command(on_display + "xdotool search --name Quorvanth 2>/dev/null | head -n 1");
    return !window.empty();
  }));
  window.erase(window.find_last_not_of('\n') + 1);

  const std::string shot = file("window.png").string();
  auto window_picture = [&]() -> std::optional<platform::RgbImage> {
    run_command(on_display + "import -window " + window + " " + shot + " 2>/dev/null");
    return platform::read_png_file(shot);
  };
  // F1 shows the map page: 640 x 350 at twice the size, stretched to 4:3,
  // on blue, framed in yellow.
  run_command(on_display + "xdotool key --window " + window + " F1");
  std::optional<platform::RgbImage> picture;
  ASSERT_TRUE(eventually([&] {
    picture = window_picture();
    return picture && picture->width == 1280 && picture->height == 960 &&
           picture->at(0, 0) == (platform::Rgb{0xFF, 0xFF, 0x55}) &&
           picture->at(900, 600) == (platform::Rgb{0x00, 0x00, 0xAA});
  }));

  run_command(on_display + "xdotool key --window " + window + " plus Right space q");
  ASSERT_TRUE(session.wait_for_text("Save changes (Y/n)?"));
  session.send("y");
  ASSERT_TRUE(session.wait_for_text("Map Edit"));
  std::string map = *read("MAPFILE.BAK");
  EXPECT_EQ(map[74 * 150 + 74], 2);
  EXPECT_EQ(map[74 * 150 + 75], 2);
  session.send(kAltC);
  ASSERT_TRUE(session.wait_for_exit());
  expect_terminal_given_back(session);
}

TEST_F(QzeditTest, WithoutATerminalItSaysSoAndTouchesNoFile) {
  pid_t child = fork();
  if (child == 0) {
    int null = open("/dev/null", O_RDWR);
    dup2(null, STDIN_FILENO);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    if (chdir(directory_.c_str()) != 0) _exit(127);
    execl(QZEDIT_PROGRAM, QZEDIT_PROGRAM, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_FALSE(read("QZ.SYS").has_value());
}

}  // namespace
}  // namespace e2e

// The programs in real terminal emulators from Debian on a private X
// display: Alt+letter and F1 typed with xdotool reach them, and after every
// way out (the normal end, Ctrl-C, SIGTERM) the window shows no picture, is
// not left painted, and the terminal's modes are as the program found them;
// the last screen stays readable on a light background; inside GNU screen
// the blanks have the screen's colours and Alt keys still work.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "png_reading.h"
#include "shell_command.h"
#include "terminal_emulator.h"
#include "xvfb_display.h"

namespace e2e {
namespace {

constexpr int kMapBytes = 22500;

class RealTerminalTest : public ProgramDirectoryTest {
 protected:
  RealTerminalTest() : ProgramDirectoryTest("qz-real-terminal") {}

  void SetUp() override {
    ProgramDirectoryTest::SetUp();
    try {
      display_ = std::make_unique<test_support::XvfbDisplay>(1280, 1024);
    } catch (const std::exception& error) {
      GTEST_SKIP() << error.what();
    }
  }

  // Starts the program in the emulator and waits until it runs; the test is
  // skipped, saying why, where the emulator cannot be used.
  std::unique_ptr<EmulatorRun> start(const Emulator& emulator, const std::string& program,
                                     const std::vector<std::string>& arguments,
                                     const std::vector<std::pair<std::string, std::string>>& env) {
    auto run = std::make_unique<EmulatorRun>(emulator, display_->name(), directory(), program,
                                             arguments, env);
    if (!run->unavailable().empty()) return run;
    EXPECT_TRUE(run->wait_for_program()) << emulator.name << " did not run the program";
    return run;
  }

  std::unique_ptr<test_support::XvfbDisplay> display_;
};

bool near_white(platform::Rgb rgb) { return rgb.red > 230 && rgb.green > 230 && rgb.blue > 230; }
bool greenish(platform::Rgb rgb) { return rgb.green > 100 && rgb.red < 90 && rgb.blue < 90; }
bool bluish(platform::Rgb rgb) { return rgb.blue > 150 && rgb.red < 100 && rgb.green < 150; }

void expect_modes_as_found(const EmulatorRun& run) {
  EXPECT_NE(run.modes_before(), "");
  EXPECT_EQ(run.modes_after(), run.modes_before());
}

// The terminal's own light background, not the PC's black or grey.
void expect_not_painted(const EmulatorRun& run) {
  std::optional<platform::RgbImage> shown = run.capture();
  ASSERT_TRUE(shown);
  EXPECT_GT(share_of(*shown, near_white), 0.9);
}

struct AltCase {
  const Emulator& (*emulator)();
  bool light_background;
};

class AltLetters : public RealTerminalTest, public testing::WithParamInterface<AltCase> {};

// Stock xterm and mlterm send Alt+S as "ó" unless asked otherwise.
TEST_P(AltLetters, ReachTheSetupDialogAndNoneIsTyped) {
  const Emulator& emulator = GetParam().emulator();
  auto run = start(emulator, QZEDIT_PROGRAM, {}, {{"QZ_GRAPHICS", "headless"}});
  if (!run->unavailable().empty()) GTEST_SKIP() << run->unavailable();
  ASSERT_TRUE(eventually_within([&] { return setup_dialog_shown(*run); }))
      << "the Setup dialog did not appear";
  run->keys("alt+s");
  run->type("joe");
  run->keys("alt+b");
  run->type("bbs");
  run->keys("alt+o");
  ASSERT_TRUE(run->wait_for_end());
  EXPECT_EQ(run->status(), 0);
  std::string expected =
      std::string(15, ' ') + "BBS" + std::string(22, ' ') + "JOE" + std::string(22, ' ');
  EXPECT_EQ(read("QZ.SYS"), expected);
  expect_modes_as_found(*run);
  if (GetParam().light_background) expect_not_painted(*run);
}

INSTANTIATE_TEST_SUITE_P(Emulators, AltLetters,
                         testing::Values(AltCase{xterm, true}, AltCase{mlterm, true},
                                         AltCase{kitty, true}, AltCase{konsole, true},
                                         AltCase{st, false}),
                         [](const testing::TestParamInfo<AltCase>& info) {
                           std::string name = info.param.emulator().program;
                           return name;
                         });

// F1 flips the big map editor from its help page to the map.
TEST_F(RealTerminalTest, F1TurnsTheHelpPageToTheMapInXterm) {
  const std::string png = file("page.png").string();
  auto run =
      start(xterm(), QZEDIT_PROGRAM, {}, {{"QZ_GRAPHICS", "headless"}, {"QZ_HEADLESS_PNG", png}});
  if (!run->unavailable().empty()) GTEST_SKIP() << run->unavailable();
  ASSERT_TRUE(eventually_within([&] { return setup_dialog_shown(*run); }));
  run->keys("alt+m");
  std::optional<platform::RgbImage> help;
  ASSERT_TRUE(eventually_within([&] {
    help = test_support::read_png_file(png);
    return help.has_value();
  })) << "no map editor";
  // The map page has the map's frame and cells where the help page has text.
  auto differs_from_help = [&] {
    std::optional<platform::RgbImage> page = test_support::read_png_file(png);
    if (!page || page->bytes.size() != help->bytes.size()) return false;
    long changed = 0;
    for (size_t at = 0; at < page->bytes.size(); ++at)
      changed += page->bytes[at] != help->bytes[at];
    return changed > 300;  // the frame's lines, at least
  };
  run->keys("F1");
  ASSERT_TRUE(eventually_within(differs_from_help)) << "F1 did not show the map";
  run->keys("q");
  run->keys("n");  // "Save changes (Y/n)?"
  run->keys("alt+c");
  ASSERT_TRUE(run->wait_for_end());
  EXPECT_EQ(run->status(), 0);
  expect_modes_as_found(*run);
  expect_not_painted(*run);
}

bool installed(const std::string& program) {
  return !test_support::run_command("command -v " + program + " 2>/dev/null").empty();
}

// The share of the pixels in the box, from its left and top fractions of the
// window to its right and bottom ones.
double share_in(const platform::RgbImage& image, double left, double top, double right,
                double bottom, const std::function<bool(platform::Rgb)>& counts) {
  int x0 = static_cast<int>(left * image.width), x1 = static_cast<int>(right * image.width);
  int y0 = static_cast<int>(top * image.height), y1 = static_cast<int>(bottom * image.height);
  long counted = 0, all = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x, ++all) counted += counts(image.at(x, y)) ? 1 : 0;
  }
  return all == 0 ? 0 : static_cast<double>(counted) / static_cast<double>(all);
}

struct ScreenCase {
  const char* name;
  const char* last_key;  // Alt+O keeps the names, Alt+C does not
  bool names_kept;
};

void PrintTo(const ScreenCase& test, std::ostream* out) { *out << test.name; }

// screen's own settings for the tests: no start-up page, no bce, and no
// detached session kept when its xterm is closed, so a test that ends early
// leaves no screen and no program running behind it.
constexpr const char* kScreenrc = "startup_message off\nterm screen\nautodetach off\n";

class InsideGnuScreen : public RealTerminalTest, public testing::WithParamInterface<ScreenCase> {};

// TERM=screen has no bce: erased cells took stock xterm's white, and the
// Alt-key request stayed inside screen, so Alt+S came as "ó".
TEST_P(InsideGnuScreen, InStockXtermTheDialogHasItsColoursAndAltKeysWork) {
  if (!installed("screen")) GTEST_SKIP() << "GNU screen is not installed (Debian package screen)";
  write("screenrc", kScreenrc);
  std::filesystem::create_directory(file("screens"));
  std::filesystem::permissions(file("screens"), std::filesystem::perms::owner_all);
  auto run = start(xterm(), "screen", {"-c", file("screenrc").string(), QZEDIT_PROGRAM},
                   {{"QZ_GRAPHICS", "headless"}, {"SCREENDIR", file("screens").string()}});
  if (!run->unavailable().empty()) GTEST_SKIP() << run->unavailable();
  ASSERT_TRUE(eventually_within([&] { return setup_dialog_shown(*run); }))
      << "the Setup dialog did not appear";
  // The 80 x 25 screen in the 100 x 40 window, short of its right and
  // bottom edges: black, grey, blue and cyan, none of it xterm's white.
  std::optional<platform::RgbImage> shown;
  ASSERT_TRUE(eventually_within([&] {
    shown = run->capture();
    return shown && share_in(*shown, 0.02, 0.02, 0.75, 0.58, near_white) < 0.01;
  })) << "white in the screen's blanks: "
      << (shown ? share_in(*shown, 0.02, 0.02, 0.75, 0.58, near_white) : 1.0);
  run->keys("alt+s");
  run->type("joe");
  run->keys("alt+b");
  run->type("bbs");
  run->keys(GetParam().last_key);
  ASSERT_TRUE(run->wait_for_end());
  std::string kept =
      std::string(15, ' ') + "BBS" + std::string(22, ' ') + "JOE" + std::string(22, ' ');
  EXPECT_EQ(read("QZ.SYS"), GetParam().names_kept ? kept : "");
  // xterm's own modes, asked outside screen: its Alt-key setting is back.
  expect_modes_as_found(*run);
  expect_not_painted(*run);
}

INSTANTIATE_TEST_SUITE_P(Keys, InsideGnuScreen,
                         testing::Values(ScreenCase{"alt_o", "alt+o", true},
                                         ScreenCase{"alt_c", "alt+c", false}),
                         [](const testing::TestParamInfo<ScreenCase>& info) {
                           return std::string(info.param.name);
                         });

// The big map editor's help page, in half blocks inside screen, is black
// where the PC's is, not xterm's white.
TEST_F(RealTerminalTest, InsideGnuScreenTheHalfBlockHelpPageHasItsBackground) {
  if (!installed("screen")) GTEST_SKIP() << "GNU screen is not installed (Debian package screen)";
  write("screenrc", kScreenrc);
  std::filesystem::create_directory(file("screens"));
  std::filesystem::permissions(file("screens"), std::filesystem::perms::owner_all);
  auto run = start(xterm(), "screen", {"-c", file("screenrc").string(), QZEDIT_PROGRAM},
                   {{"QZ_GRAPHICS", "terminal"}, {"SCREENDIR", file("screens").string()}});
  if (!run->unavailable().empty()) GTEST_SKIP() << run->unavailable();
  ASSERT_TRUE(eventually_within([&] { return setup_dialog_shown(*run); }));
  run->keys("alt+m");
  // The help page, blue, the whole terminal painted in its background as
  // an erase with bce paints it: no white but for a few letters.
  std::optional<platform::RgbImage> shown;
  ASSERT_TRUE(eventually_within([&] {
    shown = run->capture();
    return shown && share_of(*shown, bluish) > 0.5 && share_of(*shown, near_white) < 0.05;
  })) << "white in the help page: " << (shown ? share_of(*shown, near_white) : 1.0);
  run->keys("F10");  // the program's end at once, saving nothing
  ASSERT_TRUE(run->wait_for_end());
  expect_modes_as_found(*run);
}

class LightBackground : public RealTerminalTest,
                        public testing::WithParamInterface<const Emulator& (*)()> {};

// The final status screen of a generation is white and yellow on black: on a
// white terminal, written on its own background, it could not be read.
TEST_P(LightBackground, TheLastScreenStaysReadable) {
  const Emulator& emulator = GetParam()();
  auto run = start(emulator, QZMAPGEN_PROGRAM, {"G", "A"}, {});
  if (!run->unavailable().empty()) GTEST_SKIP() << run->unavailable();
  // The same run in a terminal of the same size tells which rows have text.
  SessionOptions options;
  options.program = QZMAPGEN_PROGRAM;
  options.arguments = {"G", "A"};
  options.working_directory = file("reference").string();
  options.columns = 100;
  options.rows = 40;
  std::filesystem::create_directory(options.working_directory);
  TerminalSession reference(options);
  ASSERT_TRUE(reference.wait_for_exit());
  ASSERT_TRUE(run->wait_for_end());
  EXPECT_EQ(run->status(), 0);
  expect_modes_as_found(*run);
  std::vector<int> rows_with_text;
  for (int row = 1; row <= 25; ++row) {
    if (reference.row_text(row).find_first_not_of(' ') != std::string::npos)
      rows_with_text.push_back(row);
  }
  ASSERT_GT(rows_with_text.size(), 5u);
  // Once the emulator has drawn the end: blanks unpainted (most of the
  // window is its white), and in the middle of every row with text some of
  // it is not white.
  int unreadable = 0;
  bool readable = eventually_within([&] {
    std::optional<platform::RgbImage> shown = run->capture();
    if (!shown || share_of(*shown, near_white) < 0.6) return false;
    unreadable = 0;
    for (int row : rows_with_text) {
      double top = (row - 0.75) / 40, bottom = (row - 0.25) / 40;
      auto ink = [](platform::Rgb rgb) { return !near_white(rgb); };
      if (share_in(*shown, 0.0, top, 0.8, bottom, ink) == 0.0) ++unreadable;
    }
    return unreadable == 0;
  });
  EXPECT_TRUE(readable) << unreadable << " rows with text cannot be read";
}

INSTANTIATE_TEST_SUITE_P(Emulators, LightBackground, testing::Values(xterm, konsole),
                         [](const testing::TestParamInfo<const Emulator& (*)()>& info) {
                           return std::string(info.param().program);
                         });

struct PaletteCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> environment;
  platform::Rgb blue;  // the Setup dialog's labels, as the window shows them
};

void PrintTo(const PaletteCase& test, std::ostream* out) { *out << test.name; }

class PcColours : public RealTerminalTest, public testing::WithParamInterface<PaletteCase> {};

// Where the terminal has 256 colours but says nothing of 24-bit ones (as
// rxvt-unicode and mosh), the PC's blue is the 256-colour palette's nearest,
// not the terminal's own blue, which may be a pure blue its black is hard to
// read on; QZ_PALETTE=ansi keeps the terminal's own.
TEST_P(PcColours, TheDialogsBlueIsThePcsWhereTheTerminalCanShowIt) {
  std::vector<std::pair<std::string, std::string>> environment = GetParam().environment;
  environment.push_back({"QZ_GRAPHICS", "headless"});
  auto run = start(xterm(), QZEDIT_PROGRAM, {}, environment);
  if (!run->unavailable().empty()) GTEST_SKIP() << run->unavailable();
  const platform::Rgb wanted = GetParam().blue;
  auto near = [](platform::Rgb a, platform::Rgb b) {
    return std::abs(a.red - b.red) < 8 && std::abs(a.green - b.green) < 8 &&
           std::abs(a.blue - b.blue) < 8;
  };
  ASSERT_TRUE(eventually_within([&] {
    std::optional<platform::RgbImage> shown = run->capture();
    return shown && share_of(*shown, [&](platform::Rgb rgb) { return near(rgb, wanted); }) > 0.01;
  })) << "no label in the expected blue";
  run->keys("alt+c");
  ASSERT_TRUE(run->wait_for_end());
  expect_modes_as_found(*run);
}

// xterm's own blue is 0, 0, 238; the 256-colour palette's nearest to the
// PC's 0, 0, 170 is 0, 0, 175, which xterm also shows for 24-bit colour.
INSTANTIATE_TEST_SUITE_P(
    Xterm, PcColours,
    testing::Values(PaletteCase{"stock", {}, {0, 0, 238}},
                    PaletteCase{"colours_256", {{"TERM", "xterm-256color"}}, {0, 0, 175}},
                    PaletteCase{"colours_256_ansi",
                                {{"TERM", "xterm-256color"}, {"QZ_PALETTE", "ansi"}},
                                {0, 0, 238}},
                    PaletteCase{"truecolor", {{"COLORTERM", "truecolor"}}, {0, 0, 175}}),
    [](const testing::TestParamInfo<PaletteCase>& info) { return std::string(info.param.name); });

// The cells of a map that hold land, for a failure's message.
std::string land_cells(const std::string& map) {
  std::string land;
  for (int at = 0; at < static_cast<int>(map.size()) && land.size() < 300; ++at) {
    if (map[at] == 2) land += " " + std::to_string(at / 150) + "," + std::to_string(at % 150);
  }
  return "land at" + land;
}

// A drag of the real pointer in the text editor paints the cells it
// crosses; a click beside the window paints nothing. xterm's window is its
// 100 x 40 cells inside a border of 2 pixels.
TEST_F(RealTerminalTest, TheTextEditorPaintsADragOfThePointerInXterm) {
  write("MAPFILE.GEN", std::string(kMapBytes, 1));
  auto run = start(xterm(), QZMAPGEN_PROGRAM, {"L", "E"}, {});
  if (!run->unavailable().empty()) GTEST_SKIP() << run->unavailable();
  ASSERT_TRUE(eventually_within([&] {
    std::optional<platform::RgbImage> shown = run->capture();
    // The screen's black, and the water's blue glyphs in it.
    return shown && share_of(*shown, bluish) > 0.001 &&
           share_of(*shown, [](platform::Rgb rgb) { return rgb.red + rgb.green + rgb.blue < 60; }) >
               0.2;
  }));
  std::optional<platform::RgbImage> shown = run->capture();
  ASSERT_TRUE(shown);
  constexpr int kBorder = 2;
  const double cell_width = (shown->width - 2.0 * kBorder) / 100;
  const double cell_height = (shown->height - 2.0 * kBorder) / 40;
  auto cell = [&](int column, int row) {
    return std::make_pair(static_cast<int>(kBorder + (column - 0.5) * cell_width),
                          static_cast<int>(kBorder + (row - 0.5) * cell_height));
  };
  run->keys("F4");
  run->drag({cell(10, 5), cell(30, 5), cell(30, 9)});
  run->drag({cell(75, 10)});  // on the legend
  run->keys("F9");
  std::string painted(kMapBytes, 1);
  painted[0] = 2;
  for (int column = 9; column <= 29; ++column) painted[4 * 150 + column] = 2;
  for (int row = 5; row <= 8; ++row) painted[row * 150 + 29] = 2;
  EXPECT_TRUE(
      eventually_within([&] { return read("MAPFILE.GEN") == painted; }, std::chrono::seconds(10)))
      << land_cells(read("MAPFILE.GEN")) << " cell " << cell_width << " x " << cell_height;
  run->keys("u F9");
  painted.assign(kMapBytes, 1);
  painted[0] = 2;
  EXPECT_TRUE(eventually_within([&] { return read("MAPFILE.GEN") == painted; }));
  run->keys("Escape");
  ASSERT_TRUE(run->wait_for_end());
  expect_modes_as_found(*run);
}

enum class Way { normal_end, ctrl_c, sigterm };

struct WayOutCase {
  const char* name;
  const Emulator& (*emulator)();
  Way way;
  bool light_background;
};

class WaysOut : public RealTerminalTest, public testing::WithParamInterface<WayOutCase> {};

// A picture left on the terminal is written over by the shell's prompt.
TEST_P(WaysOut, LeaveNoPictureAndTheModesAsFound) {
  const WayOutCase& test = GetParam();
  write("MAPFILE.GEN", std::string(kMapBytes, '\x02'));  // all land: green
  auto run = start(test.emulator(), QZMAPGEN_PROGRAM, {"V", "L"}, {{"QZ_GRAPHICS", "terminal"}});
  if (!run->unavailable().empty()) GTEST_SKIP() << run->unavailable();
  ASSERT_TRUE(eventually_within([&] {
    std::optional<platform::RgbImage> shown = run->capture();
    return shown && share_of(*shown, greenish) > 0.05;
  })) << "the map did not appear";
  int expected_status = 0;
  switch (test.way) {
    case Way::normal_end:
      run->keys("q");  // any key ends the view of an unchanged map
      break;
    case Way::ctrl_c:
      run->keys("ctrl+c");
      expected_status = 128 + SIGINT;
      break;
    case Way::sigterm:
      run->signal_program(SIGTERM);
      expected_status = 128 + SIGTERM;
      break;
  }
  ASSERT_TRUE(run->wait_for_end());
  EXPECT_EQ(run->status(), expected_status);
  expect_modes_as_found(*run);
  ASSERT_TRUE(eventually_within([&] {
    std::optional<platform::RgbImage> shown = run->capture();
    return shown && share_of(*shown, greenish) == 0;
  })) << "the picture stayed";
  if (test.light_background) expect_not_painted(*run);
}

// Sixel in xterm (vt340) and mlterm, kitty pictures in kitty and Konsole,
// half blocks in stock xterm and st.
const WayOutCase kWayOutCases[] = {
    {"xterm_vt340_normal_end", xterm_vt340, Way::normal_end, true},
    {"xterm_vt340_ctrl_c", xterm_vt340, Way::ctrl_c, true},
    {"xterm_vt340_sigterm", xterm_vt340, Way::sigterm, true},
    {"kitty_normal_end", kitty, Way::normal_end, true},
    {"kitty_ctrl_c", kitty, Way::ctrl_c, true},
    {"kitty_sigterm", kitty, Way::sigterm, true},
    {"konsole_normal_end", konsole, Way::normal_end, true},
    {"konsole_ctrl_c", konsole, Way::ctrl_c, true},
    {"konsole_sigterm", konsole, Way::sigterm, true},
    {"mlterm_ctrl_c", mlterm, Way::ctrl_c, true},
    {"mlterm_sigterm", mlterm, Way::sigterm, true},
    {"xterm_half_blocks_ctrl_c", xterm, Way::ctrl_c, true},
    {"st_half_blocks_normal_end", st, Way::normal_end, false},
};

INSTANTIATE_TEST_SUITE_P(Emulators, WaysOut, testing::ValuesIn(kWayOutCases),
                         [](const testing::TestParamInfo<WayOutCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace e2e

// The built qzmap on real files: each subcommand's output read back as a
// viewer would read it (PNG decoded, ANSI screens through a terminal
// emulator), its messages and its exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <sstream>

#include "e2e_support.h"
#include "fixture_maps.h"
#include "pc/colour_numbers.h"
#include "pc/pc_palette.h"
#include "png_reading.h"
#include "qzmap_run.h"
#include "scratch_directory.h"
#include "terminal_session.h"
#include "test_files.h"

namespace {

using namespace platform::colours;
using qzmap_test::run_qzmap;
using test_support::read_file;
using test_support::write_file;

constexpr char kUpperHalf[] = "\u2580";
constexpr char kLowerHalf[] = "\u2584";
constexpr char kFullBlock[] = "\u2588";

// The fixed map with an unknown code, another, and an unset cell in a row.
grid::TerrainGrid map_with_odd_codes() {
  grid::TerrainGrid map = qzmap_test::fixed_map();
  map.at(30, 30) = grid::TerrainCode{100};
  map.at(30, 31) = grid::TerrainCode{3};
  map.at(30, 32) = grid::kNone;
  return map;
}

class QzmapProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Readable by everyone, for the runs as an unprivileged user.
    std::filesystem::permissions(scratch_.path(), std::filesystem::perms::all);
    write_file("map.gen", qzmap_test::map_bytes(qzmap_test::fixed_map()));
    write_file("odd.gen", qzmap_test::map_bytes(map_with_odd_codes()));
  }
  std::string path(const std::string& name) const { return scratch_.path() + "/" + name; }

  test_support::ScratchDirectory scratch_{"qzmap-test"};
};

void expect_cell_colour(const platform::RgbImage& picture, int row, int column, int scale,
                        int pc_colour) {
  for (int y = row * scale; y < (row + 1) * scale; ++y) {
    for (int x = column * scale; x < (column + 1) * scale; ++x) {
      EXPECT_EQ(picture.at(x, y), platform::pc_color_rgb(pc_colour))
          << "cell " << row << ", " << column << " pixel " << x << ", " << y;
    }
  }
}

TEST_F(QzmapProgramTest, PngPaintsEveryCellAsTheVgaView) {
  const qzmap_test::Outcome outcome = run_qzmap({"png", "odd.gen", "map.png"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out, "");
  const std::optional<platform::RgbImage> picture = test_support::read_png_file("map.png");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->width, 450);
  EXPECT_EQ(picture->height, 450);
  struct Cell {
    int row, column, colour;
  };
  // clang-format off
  for (const Cell& cell : {
      Cell{0, 0, kGreen}, Cell{149, 149, kGreen}, Cell{10, 10, kBrown}, Cell{11, 11, kLightGreen},
      Cell{22, 20, kLightBlue}, Cell{102, 102, kBlue}, Cell{75, 75, kBlue},
      Cell{30, 30, kBlue}, Cell{30, 31, kBlue}, Cell{30, 32, kBlue},  // unknown, unknown, unset
  }) {
    expect_cell_colour(*picture, cell.row, cell.column, 3, cell.colour);
  }
  // clang-format on
}

TEST_F(QzmapProgramTest, PngScaleSetsThePixelsOfACell) {
  ASSERT_EQ(run_qzmap({"png", "map.gen", "one.png", "--scale", "1"}).status, 0);
  ASSERT_EQ(run_qzmap({"png", "--scale=7", "map.gen", "seven.png"}).status, 0);
  const std::optional<platform::RgbImage> one = test_support::read_png_file("one.png");
  const std::optional<platform::RgbImage> seven = test_support::read_png_file("seven.png");
  ASSERT_TRUE(one && seven);
  EXPECT_EQ(one->width, 150);
  EXPECT_EQ(seven->height, 1050);
  expect_cell_colour(*one, 11, 11, 1, kLightGreen);
  expect_cell_colour(*seven, 11, 11, 7, kLightGreen);
  expect_cell_colour(*seven, 11, 12, 7, kBrown);
}

// The largest scale the usage names is taken, not refused.
TEST_F(QzmapProgramTest, PngTakesTheLargestScale) {
  const qzmap_test::Outcome outcome = run_qzmap({"png", "map.gen", "large.png", "--scale", "20"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::optional<platform::RgbImage> large = test_support::read_png_file("large.png");
  ASSERT_TRUE(large);
  EXPECT_EQ(large->width, 3000);
  EXPECT_EQ(large->height, 3000);
  expect_cell_colour(*large, 149, 149, 20, kGreen);
}

// An output written again keeps the mode its owner gave it, whatever the
// umask would give a new file.
TEST_F(QzmapProgramTest, AnOutputWrittenAgainKeepsItsMode) {
  struct Output {
    const char* name;
    std::vector<std::string> command;
  };
  for (const Output& output :
       {Output{"map.png", {"png", "map.gen", "map.png"}},
        Output{"map.ans", {"ans", "map.gen", "map.ans"}},
        Output{"diff.png", {"diff", "map.gen", "odd.gen", "--png", "diff.png"}}}) {
    SCOPED_TRACE(output.name);
    for (mode_t mode : {mode_t{0664}, mode_t{0600}, mode_t{0640}}) {
      write_file(output.name, "old");
      ASSERT_EQ(chmod(output.name, mode), 0);
      const mode_t old_mask = umask(022);
      const qzmap_test::Outcome outcome = run_qzmap(output.command);
      umask(old_mask);
      ASSERT_LE(outcome.status, 1) << outcome.err;
      struct stat written {};
      ASSERT_EQ(stat(output.name, &written), 0);
      EXPECT_NE(read_file(output.name), "old");
      EXPECT_EQ(written.st_mode & 07777, mode);
    }
  }
}

TEST_F(QzmapProgramTest, WithoutAnOutputFileThePictureGoesToTheStandardOutput) {
  const qzmap_test::Outcome outcome = run_qzmap({"png", "map.gen"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.out.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(std::filesystem::directory_entry("map.png").exists(), false);
}

TEST_F(QzmapProgramTest, AnOutputBehindASymbolicLinkIsReplacedAndTheLinkKept) {
  write_file("old.png", "old");
  std::filesystem::create_symlink("old.png", "link.png");
  ASSERT_EQ(run_qzmap({"png", "map.gen", "link.png"}).status, 0);
  EXPECT_TRUE(std::filesystem::is_symlink("link.png"));
  EXPECT_TRUE(test_support::read_png_file("old.png"));
}

// What a BBS caller's terminal shows of an ANSI screen: its code page 437
// bytes as characters, its escapes as colours.
std::unique_ptr<e2e::TerminalSession> show_ans_file(const std::string& file, int columns,
                                                    int rows) {
  auto session = std::make_unique<e2e::TerminalSession>(
      e2e::SessionOptions{"iconv", {"-f", "CP437", "-t", "UTF-8", file}, "", {}, columns, rows});
  EXPECT_TRUE(session->wait_for_exit());
  return session;
}

// The PC colour of a foreground as ANSI.SYS sets it: bold is bright.
int pc_foreground(const e2e::TerminalCell& cell) {
  constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kPcOfAnsi[cell.foreground.index.value_or(0) & 7] + (cell.bold ? 8 : 0);
}

// A background with blink is the bright one, under iCE colours.
int pc_background(const e2e::TerminalCell& cell) {
  constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  return kPcOfAnsi[cell.background.index.value_or(0) & 7] + (cell.blink ? 8 : 0);
}

struct ScreenCell {
  int column, row;
  const char* glyph;
  int foreground, background;
  const char* what;
};

void expect_screen_cells(const e2e::TerminalSession& session,
                         std::initializer_list<ScreenCell> cells) {
  for (const ScreenCell& expected : cells) {
    const e2e::TerminalCell cell = session.cell(expected.column, expected.row);
    EXPECT_EQ(cell.text, expected.glyph) << expected.what;
    EXPECT_EQ(pc_foreground(cell), expected.foreground) << expected.what;
    EXPECT_EQ(pc_background(cell), expected.background) << expected.what;
  }
}

struct Sauce {
  std::string title, author;
  int columns = 0, lines = 0;
  size_t file_size = 0;
};

Sauce sauce_of(const std::string& bytes) {
  const std::string record = bytes.substr(bytes.size() - 128);
  EXPECT_EQ(record.substr(0, 7), "SAUCE00");
  EXPECT_EQ(bytes[bytes.size() - 129], '\x1a');
  auto word = [&](size_t at) {
    return static_cast<uint8_t>(record[at]) + 256 * static_cast<uint8_t>(record[at + 1]);
  };
  Sauce sauce;
  sauce.title = record.substr(7, 35);
  sauce.author = record.substr(42, 20);
  sauce.file_size = static_cast<size_t>(word(90) + 65536 * word(92));
  sauce.columns = word(96);
  sauce.lines = word(98);
  return sauce;
}

TEST_F(QzmapProgramTest, AnsFitsEightyColumnsWithTwoSquaresACharacter) {
  const qzmap_test::Outcome outcome = run_qzmap({"ans", "map.gen", "map.ans"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  const std::unique_ptr<e2e::TerminalSession> screen = show_ans_file(path("map.ans"), 80, 45);
  // A character covers map columns 2c-2 and 2c-1 and rows 4l-4 to 4l-1, its
  // upper half the first two rows.
  expect_screen_cells(
      *screen,
      {
          {1, 1, kUpperHalf, kGreen, kBlue, "land corner over water"},
          {6, 3, kUpperHalf, kBlue, kBrown, "water over the island's mountains"},
          {11, 6, kUpperHalf, kLightGreen, kLightBlue, "forest over swamp: a bright background"},
          {26, 13, kFullBlock, kBlue, kBlack, "one swamp among three water cells"},
          {75, 1, kUpperHalf, kGreen, kBlue, "the right-hand corner"},
          {1, 38, kUpperHalf, kGreen, kBlack, "the last two rows: nothing below"},
      });
  EXPECT_EQ(screen->cell(76, 1).text, " ");
  const std::string bytes = *read_file("map.ans");
  const Sauce sauce = sauce_of(bytes);
  EXPECT_EQ(sauce.title, "map.gen" + std::string(28, ' '));
  EXPECT_EQ(sauce.author, "qzmap" + std::string(15, ' '));
  EXPECT_EQ(sauce.columns, 80);
  EXPECT_EQ(sauce.lines, 38);
  EXPECT_EQ(sauce.file_size, bytes.size() - 129);
}

TEST_F(QzmapProgramTest, AnsOfWidth150KeepsEveryCell) {
  ASSERT_EQ(run_qzmap({"ans", "odd.gen", "wide.ans", "--width", "150"}).status, 0);
  const std::unique_ptr<e2e::TerminalSession> screen = show_ans_file(path("wide.ans"), 150, 80);
  // A character is one map column and two rows.
  expect_screen_cells(
      *screen,
      {
          {1, 1, kFullBlock, kGreen, kBlack, "land on land"},
          {12, 6, kLowerHalf, kLightGreen, kBrown, "mountain over forest: bright in front"},
          {21, 11, kFullBlock, kLightGreen, kBlack, "forest on forest"},
          {21, 12, kFullBlock, kLightBlue, kBlack, "swamp on swamp"},
          {51, 26, kUpperHalf, kLightBlue, kBlue, "the single swamp over water"},
          {31, 16, kFullBlock, kBlue, kBlack, "an unknown code over water: blue"},
          {150, 75, kFullBlock, kGreen, kBlack, "the last cell"},
      });
  const Sauce sauce = sauce_of(*read_file("wide.ans"));
  EXPECT_EQ(sauce.columns, 150);
  EXPECT_EQ(sauce.lines, 75);
}

TEST_F(QzmapProgramTest, ShowFitsTheTerminalAndEndsWithALegend) {
  e2e::TerminalSession session(
      {QZMAP_PROGRAM_PATH, {"show", "map.gen"}, scratch_.path(), {}, 100, 45});
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 0);
  // The terminal's own 16 colours: ANSI numbers, bright ones 8 up.
  struct Shown {
    int column, row, foreground, background;
  };
  for (const Shown& shown : {Shown{1, 1, 2, 4}, Shown{11, 6, 10, 12}, Shown{6, 3, 4, 3}}) {
    const e2e::TerminalCell cell = session.cell(shown.column, shown.row);
    EXPECT_EQ(cell.text, kUpperHalf);
    EXPECT_EQ(cell.foreground.index, shown.foreground) << shown.column << ", " << shown.row;
    EXPECT_EQ(cell.background.index, shown.background) << shown.column << ", " << shown.row;
  }
  EXPECT_TRUE(session.cell(1, 38).background.is_default);  // nothing below the last rows
  EXPECT_EQ(session.cell(76, 1).text, " ");
  EXPECT_EQ(session.row_text(39), "█ water  █ land  █ mountain  █ swamp  █ forest");
  EXPECT_EQ(session.cell(1, 39).foreground.index, 4);
  EXPECT_TRUE(session.cell(3, 39).foreground.is_default);
  e2e::expect_terminal_given_back(session);
}

TEST_F(QzmapProgramTest, ShowInANarrowTerminalShrinksFurtherInExactColours) {
  e2e::TerminalSession session({QZMAP_PROGRAM_PATH,
                                {"show", "map.gen"},
                                scratch_.path(),
                                {{"QZ_PALETTE", "exact"}},
                                40,
                                30});
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 0);
  // Four map columns a character: 38 of them; the legend is cut to fit.
  EXPECT_EQ(session.screen_text().find("forest"), std::string::npos);
  EXPECT_EQ(session.cell(39, 1).text, " ");
  const e2e::TerminalCell cell = session.cell(38, 1);
  EXPECT_EQ(cell.text, kUpperHalf);
  // Rows 0-3 of columns 148-149: four land cells, four water, and land first.
  const platform::Rgb green = platform::pc_color_rgb(kGreen);
  EXPECT_EQ(cell.foreground.rgb, (e2e::Rgb{green.red, green.green, green.blue}));
  EXPECT_FALSE(cell.foreground.index);
}

TEST_F(QzmapProgramTest, ShowWithoutATerminalWritesPlainText) {
  const qzmap_test::Outcome outcome =
      qzmap_test::run_qzmap_with({"show", "odd.gen"}, "", {"LC_ALL=C.UTF-8"});
  ASSERT_EQ(outcome.status, 0) << outcome.err;
  std::istringstream text(outcome.out);
  std::vector<std::string> lines;
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 151u);
  EXPECT_EQ(lines[0], "++" + std::string(146, '~') + "++");
  EXPECT_EQ(lines[11].substr(9, 6), "~^¥^~");
  EXPECT_EQ(lines[30].substr(29, 5), "~  .~");  // unknown codes are left blank
  EXPECT_EQ(lines[150], "~ water  + land  ^ mountain  = swamp  ¥ forest  . unset");
  EXPECT_EQ(outcome.out.find('\x1b'), std::string::npos);
}

TEST_F(QzmapProgramTest, StatsCountTerrainsLandMassesAndWater) {
  const qzmap_test::Outcome text = run_qzmap({"stats", "odd.gen"});
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_EQ(text.out,
            "terrain     cells per cent\n"
            "water       22447     99.8\n"
            "land           32      0.1\n"
            "mountain        8      0.0\n"
            "swamp           5      0.0\n"
            "forest          5      0.0\n"
            "unset           1      0.0\n"
            "unknown         2      0.0\n"
            "\n"
            "land masses: 5\n"
            "  largest: 16 16 9 8 1\n"
            "bodies of water: 2\n"
            "  largest: 22438 9\n");
  const qzmap_test::Outcome json = run_qzmap({"stats", "map.gen", "--json"});
  ASSERT_EQ(json.status, 0) << json.err;
  EXPECT_EQ(json.out,
            "{\n"
            "  \"version\": 1,\n"
            "  \"cells\": 22500,\n"
            "  \"terrain\": {\n"
            "    \"water\": {\"cells\": 22450, \"percent\": 99.78},\n"
            "    \"land\": {\"cells\": 32, \"percent\": 0.14},\n"
            "    \"mountain\": {\"cells\": 8, \"percent\": 0.04},\n"
            "    \"swamp\": {\"cells\": 5, \"percent\": 0.02},\n"
            "    \"forest\": {\"cells\": 5, \"percent\": 0.02},\n"
            "    \"unset\": {\"cells\": 0, \"percent\": 0.00},\n"
            "    \"unknown\": {\"cells\": 0, \"percent\": 0.00}\n"
            "  },\n"
            "  \"land_masses\": {\"count\": 5, \"largest\": [16, 16, 9, 8, 1]},\n"
            "  \"water_bodies\": {\"count\": 2, \"largest\": [22441, 9]}\n"
            "}\n");
}

TEST_F(QzmapProgramTest, AShortFileIsUnsetBeyondItsEndAndSaysSo) {
  write_file("short.gen", std::string(100, '\x02'));
  write_file("long.gen", qzmap_test::map_bytes(qzmap_test::fixed_map()) + std::string(500, '\x02'));
  const qzmap_test::Outcome outcome = run_qzmap({"stats", "short.gen", "--json"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.err, "qzmap: short.gen holds 100 of 22500 cells; the rest are unset\n");
  EXPECT_NE(outcome.out.find("\"land\": {\"cells\": 100,"), std::string::npos);
  EXPECT_NE(outcome.out.find("\"unset\": {\"cells\": 22400,"), std::string::npos);
  EXPECT_NE(outcome.out.find("\"water_bodies\": {\"count\": 0, \"largest\": []}"),
            std::string::npos);
  const qzmap_test::Outcome longer = run_qzmap({"stats", "long.gen"});
  EXPECT_EQ(longer.err, "");
  EXPECT_EQ(longer.out, run_qzmap({"stats", "map.gen"}).out);
}

TEST_F(QzmapProgramTest, DiffCountsAndMarksTheChangedCells) {
  grid::TerrainGrid after = qzmap_test::fixed_map();
  after.at(0, 0) = grid::kWater;
  after.at(0, 1) = grid::kWater;
  after.at(75, 75) = grid::kMountain;
  after.at(76, 76) = grid::TerrainCode{42};
  write_file("after.gen", qzmap_test::map_bytes(after));
  const qzmap_test::Outcome outcome = run_qzmap({"diff", "map.gen", "after.gen", "--png", "d.png"});
  ASSERT_EQ(outcome.status, 1) << outcome.err;  // as cmp: they differ
  EXPECT_EQ(outcome.out,
            "cells that differ: 4 of 22500\n"
            "\n"
            "from       to          cells\n"
            "land       water           2\n"
            "water      mountain        1\n"
            "water      code 42         1\n");
  const std::optional<platform::RgbImage> picture = test_support::read_png_file("d.png");
  ASSERT_TRUE(picture);
  const platform::Rgb white = platform::pc_color_rgb(kWhite);
  EXPECT_EQ(picture->at(225, 225), white);                           // the box around cell 75, 75
  EXPECT_EQ(picture->at(226, 226), platform::pc_color_rgb(kBrown));  // its centre: B's terrain
  EXPECT_EQ(picture->at(4, 1), platform::pc_color_rgb(kBlue));       // the new water
  expect_cell_colour(*picture, 1, 0, 3, kGreen);                     // unchanged

  const qzmap_test::Outcome same = run_qzmap({"diff", "map.gen", "map.gen"});
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.out, "cells that differ: 0 of 22500\n");
}

struct FailingRun {
  std::vector<std::string> arguments;
  int status;
  std::string message;
};

TEST_F(QzmapProgramTest, FailuresSayWhatAndWhy) {
  std::filesystem::create_directory("folder");
  ASSERT_EQ(mkfifo("pipe", 0666), 0);
  // clang-format off
  const FailingRun runs[] = {
    {{"stats", "missing.gen"}, 1, "qzmap: cannot read missing.gen: No such file or directory\n"},
    {{"png", "folder", "x.png"}, 1, "qzmap: cannot read folder: Is a directory\n"},
    {{"show", "pipe"}, 1, "qzmap: cannot read pipe: not a regular file\n"},
    {{"png", "map.gen", "folder"}, 1, "qzmap: cannot write folder: Is a directory\n"},
    {{"ans", "map.gen", "nowhere/x.ans"}, 1,
     "qzmap: cannot write nowhere/x.ans: No such file or directory\n"},
    {{"stats", "a\x1b[2Jb"}, 1, "qzmap: cannot read a?[2Jb: No such file or directory\n"},
    {{"paint", "map.gen"}, 2, "qzmap: unknown command paint\nUsage: qzmap png MAP"},
    {{"png", "map.gen", "--scale", "0"}, 2,
     "qzmap: --scale must be from 1 to 20\n"
     "Usage: qzmap png MAP [OUT.PNG] [--scale N]\nTry 'qzmap --help'.\n"},
    {{}, 2, "qzmap: no command given\nUsage: qzmap png MAP"},
    {{"diff", "missing.gen", "map.gen"}, 2,
     "qzmap: cannot read missing.gen: No such file or directory\n"},
    {{"diff", "map.gen", "map.gen", "--png", "nowhere/d.png"}, 2,
     "qzmap: cannot write nowhere/d.png: No such file or directory\n"},
    {{"diff", "map.gen", "map.gen", "--scale", "2"}, 2,
     "qzmap: --scale is an option of png only\nUsage: qzmap diff A B [--json] [--png OUT.PNG]\n"},
  };
  // clang-format on
  for (const FailingRun& run : runs) {
    const qzmap_test::Outcome outcome = run_qzmap(run.arguments);
    EXPECT_EQ(outcome.status, run.status) << run.message;
    // A usage error ends with the way to more help; the usage before it
    // is checked as far as the message shows it.
    if (run.status == 2 && run.message.find("Usage: ") != std::string::npos) {
      EXPECT_EQ(outcome.err.substr(0, run.message.size()), run.message);
      EXPECT_TRUE(outcome.err.ends_with("\nTry 'qzmap --help'.\n")) << outcome.err;
    } else {
      EXPECT_EQ(outcome.err, run.message);
    }
    EXPECT_EQ(outcome.out, "");
  }
  EXPECT_TRUE(std::filesystem::is_directory("folder"));
  EXPECT_EQ(std::filesystem::directory_iterator("folder"), std::filesystem::directory_iterator());
}

TEST_F(QzmapProgramTest, PermissionFailuresKeepTheOldFile) {
  write_file("secret.gen", qzmap_test::map_bytes(qzmap_test::fixed_map()));
  chmod("secret.gen", 0);
  const qzmap_test::Outcome unreadable = qzmap_test::run_qzmap_as_nobody({"stats", "secret.gen"});
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_EQ(unreadable.err, "qzmap: cannot read secret.gen: Permission denied\n");

  std::filesystem::create_directory("locked");
  write_file("locked/old.png", "old picture");
  chmod("locked/old.png", 0644);
  chmod("locked", 0755);
  const qzmap_test::Outcome unwritable =
      qzmap_test::run_qzmap_as_nobody({"png", "map.gen", "locked/old.png"});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_EQ(unwritable.err, "qzmap: cannot write locked/old.png: Permission denied\n");
  EXPECT_EQ(read_file("locked/old.png"), "old picture");

  // A file it may write in a folder it may not: written in place, whole.
  chmod("locked/old.png", 0666);
  const qzmap_test::Outcome in_place =
      qzmap_test::run_qzmap_as_nobody({"png", "map.gen", "locked/old.png"});
  EXPECT_EQ(in_place.status, 0) << in_place.err;
  EXPECT_EQ(read_file("locked/old.png"), run_qzmap({"png", "map.gen"}).out);
}

TEST_F(QzmapProgramTest, HelpAndVersion) {
  const qzmap_test::Outcome help = run_qzmap({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: qzmap COMMAND MAP", 0), 0u);
  EXPECT_EQ(run_qzmap({"stats", "map.gen", "-h"}).out, help.out);
  const qzmap_test::Outcome version = run_qzmap({"--version"});
  EXPECT_EQ(version.status, 0);
  e2e::expect_version_notice(version.out, "qzmap", QZ_VERSION);
}

}  // namespace

// qzmap among other tools: "-" for the standard input, diff's exit status as
// cmp's, JSON read back by jq, map files found whatever the case of their
// names, show fitted to the terminal or to the size asked for, in colours or
// in letters, in UTF-8 or in ASCII, and ANSI screens as ansilove draws them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "e2e_support.h"
#include "fixture_maps.h"
#include "png_reading.h"
#include "qzmap_run.h"
#include "scratch_directory.h"
#include "shell_command.h"
#include "terminal_session.h"
#include "test_files.h"

namespace {

using qzmap_test::Outcome;
using qzmap_test::run_qzmap;
using qzmap_test::run_qzmap_with;
using test_support::read_file;
using test_support::run_command;
using test_support::write_file;

constexpr int kSame = 0;
constexpr int kDifferent = 1;
constexpr int kTrouble = 2;

grid::TerrainGrid changed_map() {
  grid::TerrainGrid map = qzmap_test::fixed_map();
  map.at(0, 0) = grid::kWater;
  map.at(75, 75) = grid::kMountain;
  map.at(76, 76) = grid::TerrainCode{42};
  return map;
}

class QzmapPipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    write_file("map.gen", qzmap_test::map_bytes(qzmap_test::fixed_map()));
    write_file("after.gen", qzmap_test::map_bytes(changed_map()));
  }
  std::string path(const std::string& name) const { return scratch_.path() + "/" + name; }

  test_support::ScratchDirectory scratch_{"qzmap-pipeline"};
};

std::vector<std::string> lines_of(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

struct PipelineCase {
  const char* what;
  std::vector<std::string> arguments;
  const char* input;  // the standard input's file, or "" for none
  int status;
  const char* same_output_as;  // a run whose output this one matches, by its what
};

TEST_F(QzmapPipelineTest, TheStandardInputAndDiffsExitStatus) {
  // clang-format off
  const PipelineCase cases[] = {
    {"stats of a file",       {"stats", "map.gen"},           "",          0, nullptr},
    {"stats of - ",           {"stats", "-"},                 "map.gen",   0, "stats of a file"},
    {"png of a file",         {"png", "map.gen"},             "",          0, nullptr},
    {"png of -",              {"png", "-"},                   "map.gen",   0, "png of a file"},
    {"diff, the same",        {"diff", "map.gen", "map.gen"}, "",          kSame, nullptr},
    {"diff, B from -",        {"diff", "map.gen", "-"},       "map.gen",   kSame, "diff, the same"},
    {"diff, different",       {"diff", "map.gen", "after.gen"}, "",        kDifferent, nullptr},
    {"diff, A from -",        {"diff", "-", "after.gen"},     "map.gen",   kDifferent, "diff, different"},
    {"diff --json",           {"diff", "--json", "map.gen", "after.gen"}, "", kDifferent, nullptr},
    {"diff, a missing map",   {"diff", "map.gen", "missing.gen"}, "",      kTrouble, nullptr},
    {"diff, - twice",         {"diff", "-", "-"},             "map.gen",   kTrouble, nullptr},
    {"diff, a wrong option",  {"diff", "map.gen", "after.gen", "--rows", "2"}, "", kTrouble, nullptr},
    {"diff, a folder",        {"diff", "map.gen", "."},       "",          kTrouble, nullptr},
    {"stats, a missing map",  {"stats", "missing.gen"},       "",          1, nullptr},
    {"stats of an empty -",   {"stats", "-"},                 "",          0, nullptr},
  };
  // clang-format on
  std::map<std::string, std::string> outputs;
  for (const PipelineCase& run : cases) {
    const Outcome outcome =
        run_qzmap_with(run.arguments, run.input[0] == '\0' ? "" : path(run.input), {});
    EXPECT_EQ(outcome.status, run.status) << run.what << ": " << outcome.err;
    outputs[run.what] = outcome.out;
    if (run.same_output_as != nullptr) {
      EXPECT_EQ(outcome.out, outputs.at(run.same_output_as)) << run.what;
    }
  }
  EXPECT_EQ(outputs.at("png of -").substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(run_qzmap_with({"stats", "-"}, "", {}).err,
            "qzmap: the standard input holds 0 of 22500 cells; the rest are unset\n");
}

TEST_F(QzmapPipelineTest, AMapIsReadFromAPipeAndThePipeReadToItsEnd) {
  // More than the map: the writer must not die of a broken pipe.
  const std::string program = QZMAP_PROGRAM_PATH;
  const std::string statuses =
      run_command("bash -c 'cat map.gen map.gen map.gen | " + program +
                  " stats - >stats.txt; echo \"${PIPESTATUS[0]} ${PIPESTATUS[1]}\"'");
  EXPECT_EQ(statuses, "0 0\n");
  EXPECT_EQ(read_file("stats.txt"), run_qzmap({"stats", "map.gen"}).out);
}

TEST_F(QzmapPipelineTest, JsonOutputsNameTheirVersionAndHoldWhatTheManualPageSays) {
  if (run_command("command -v jq").empty()) GTEST_SKIP() << "jq is not installed";
  write_file("stats.json", run_qzmap({"stats", "--json", "after.gen"}).out);
  write_file("diff.json", run_qzmap({"diff", "--json", "map.gen", "after.gen"}).out);
  write_file("same.json", run_qzmap({"diff", "--json", "map.gen", "map.gen"}).out);
  struct Query {
    const char* file;
    const char* filter;
    const char* answer;
  };
  // clang-format off
  const Query queries[] = {
    {"stats.json", ".version",                                   "1"},
    {"stats.json", ".cells",                                     "22500"},
    {"stats.json", ".terrain.mountain.cells",                    "9"},
    {"stats.json", ".terrain.unknown.cells",                     "1"},
    {"stats.json", ".land_masses.count",                         "6"},
    {"stats.json", ".water_bodies.largest[0]",                   "22439"},
    {"diff.json",  ".version",                                   "1"},
    {"diff.json",  ".cells",                                     "22500"},
    {"diff.json",  ".differing",                                 "3"},
    {"diff.json",  "[.changes[].cells] | add",                   "3"},
    {"diff.json",  ".changes[0] | [.from, .from_code, .to, .to_code] | join(\" \")",
                                                                 "water 1 mountain 6"},
    {"diff.json",  ".changed_cells | length",                    "3"},
    {"diff.json",  ".changed_cells[1] | [.row, .column, .from, .to] | join(\" \")",
                                                                 "75 75 water mountain"},
    {"diff.json",  ".changed_cells[2] | [.to, .to_code] | join(\" \")", "unknown 42"},
    {"same.json",  "[.differing, (.changes | length), (.changed_cells | length)] | join(\" \")",
                                                                 "0 0 0"},
  };
  // clang-format on
  for (const Query& query : queries) {
    EXPECT_EQ(run_command("jq -er '" + std::string(query.filter) + "' " + query.file),
              std::string(query.answer) + "\n")
        << query.file << ": " << query.filter;
  }
}

TEST_F(QzmapPipelineTest, AMapIsFoundWhateverTheCaseOfItsName) {
  write_file("mapfile.gen", qzmap_test::map_bytes(changed_map()));
  std::filesystem::create_directory("bbs");
  write_file("bbs/MapFile.Gen", qzmap_test::map_bytes(changed_map()));
  const std::string expected = run_qzmap({"stats", "after.gen"}).out;
  for (const char* name :
       {"MAPFILE.GEN", "mapfile.gen", "MapFile.gen", "bbs/MAPFILE.GEN", "bbs/mapfile.gen"}) {
    const Outcome outcome = run_qzmap({"stats", name});
    EXPECT_EQ(outcome.status, 0) << name << ": " << outcome.err;
    EXPECT_EQ(outcome.out, expected) << name;
  }
  // The folders are the user's own names: only the file's is matched.
  EXPECT_EQ(run_qzmap({"stats", "BBS/mapfile.gen"}).status, 1);
  // The import replaces the map the programs would read, not a new spelling.
  ASSERT_EQ(run_qzmap({"tmx", "map.gen", "world.tmx"}).status, 0);
  ASSERT_EQ(run_qzmap({"import", "world.tmx", "MAPFILE.GEN"}).status, 0);
  EXPECT_FALSE(std::filesystem::exists("MAPFILE.GEN") &&
               !std::filesystem::equivalent("MAPFILE.GEN", "mapfile.gen"));
  EXPECT_TRUE(read_file("mapfile.gen") == read_file("map.gen"));
}

// show to a pipe: the letters of the plain map, fitted to the size asked.
struct ShowCase {
  const char* what;
  std::vector<std::string> options;
  const char* locale;
  size_t lines;  // the map's, then the legend
  size_t width;  // of a map line, in characters
};

bool all_ascii(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}

size_t characters(const std::string& utf8) {
  return static_cast<size_t>(std::count_if(utf8.begin(), utf8.end(), [](char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  }));
}

TEST_F(QzmapPipelineTest, ShowWritesLettersFittedToTheSizeAsked) {
  // clang-format off
  const ShowCase cases[] = {
    {"whole, in UTF-8",        {},                                  "C.UTF-8", 151, 150},
    {"whole, in ASCII",        {},                                  "C",       151, 150},
    {"80 x 24",                {"--width", "80", "--height", "24"}, "C.UTF-8", 23,  22},
    {"wide but low",           {"--height", "10"},                  "C",       10,  9},
    {"narrow",                 {"--width", "40"},                   "C.UTF-8", 39,  38},
  };
  // clang-format on
  for (const ShowCase& show : cases) {
    std::vector<std::string> arguments = {"show", "after.gen"};
    arguments.insert(arguments.end(), show.options.begin(), show.options.end());
    const Outcome outcome = run_qzmap_with(arguments, "", {"LC_ALL=" + std::string(show.locale)});
    ASSERT_EQ(outcome.status, 0) << show.what << ": " << outcome.err;
    const std::vector<std::string> lines = lines_of(outcome.out);
    ASSERT_EQ(lines.size(), show.lines) << show.what;
    EXPECT_EQ(characters(lines[0]), show.width) << show.what;
    EXPECT_EQ(outcome.out.find('\x1b'), std::string::npos) << show.what;
    if (std::string(show.locale) == "C") {
      EXPECT_TRUE(all_ascii(outcome.out)) << show.what;
    }
  }
  EXPECT_FALSE(all_ascii(run_qzmap_with({"show", "map.gen"}, "", {"LC_ALL=C.UTF-8"}).out));
  // Forest is the yen sign, in ASCII the big map editor's key for it.
  EXPECT_NE(run_qzmap_with({"show", "map.gen"}, "", {"LC_ALL=C"}).out.find("~^&^~"),
            std::string::npos);
  EXPECT_EQ(lines_of(run_qzmap_with({"show", "map.gen"}, "", {"LC_ALL=C"}).out).back(),
            "~ water  + land  ^ mountain  = swamp  & forest  . unset");
}

// show in a terminal: the whole map and its legend above the prompt.
struct TerminalShow {
  const char* what;
  std::vector<std::pair<std::string, std::string>> environment;
  int columns, rows;
  bool colours;
  bool utf8;
  int map_lines;
};

TEST_F(QzmapPipelineTest, ShowInATerminalFitsItsWidthAndHeight) {
  // clang-format off
  const TerminalShow shows[] = {
    {"80 x 24, colours",       {{"LC_ALL", "C.UTF-8"}},                      80, 24, true,  true,  19},
    {"80 x 24, no UTF-8",      {{"LC_ALL", "C"}},                            80, 24, true,  false, 22},
    {"NO_COLOR",               {{"LC_ALL", "C.UTF-8"}, {"NO_COLOR", "1"}},  80, 24, false, true,  22},
    {"TERM=dumb, no UTF-8",    {{"LC_ALL", "C"}, {"TERM", "dumb"}},         80, 24, false, false, 22},
    {"NO_COLOR empty: colours", {{"LC_ALL", "C.UTF-8"}, {"NO_COLOR", ""}},  80, 24, true,  true,  19},
    {"150 x 80, every cell",   {{"LC_ALL", "C.UTF-8"}},                     150, 80, true, true,  75},
  };
  // clang-format on
  for (const TerminalShow& show : shows) {
    e2e::TerminalSession session({QZMAP_PROGRAM_PATH,
                                  {"show", "after.gen"},
                                  scratch_.path(),
                                  show.environment,
                                  show.columns,
                                  show.rows});
    ASSERT_TRUE(session.wait_for_exit()) << show.what;
    EXPECT_EQ(session.exit_code(), 0) << show.what;
    const std::string& bytes = session.output();
    EXPECT_EQ(bytes.find('\x1b') != std::string::npos, show.colours) << show.what;
    if (!show.utf8) {
      EXPECT_TRUE(all_ascii(bytes)) << show.what;
    }
    // Nothing scrolled away: the first line of the map is the terminal's
    // first, the legend follows the map, and a line is left for the prompt.
    // (blanks on coloured backgrounds where there is no UTF-8).
    EXPECT_TRUE(!session.row_text(1).empty() || !session.cell(1, 1).background.is_default)
        << show.what;
    EXPECT_NE(session.row_text(show.map_lines + 1).find("water"), std::string::npos) << show.what;
    EXPECT_LE(show.map_lines + 2, show.rows) << show.what;
    EXPECT_EQ(session.row_text(show.map_lines + 2), "") << show.what;
  }
}

TEST_F(QzmapPipelineTest, ShowFitsTheSizeAskedInATerminalToo) {
  e2e::TerminalSession session({QZMAP_PROGRAM_PATH,
                                {"show", "after.gen", "--width", "50", "--height", "12"},
                                scratch_.path(),
                                {{"LC_ALL", "C.UTF-8"}},
                                100,
                                40});
  ASSERT_TRUE(session.wait_for_exit());
  // Squares of 7 x 7 cells: 22 across, 11 lines of two.
  EXPECT_EQ(characters(session.row_text(1)), 22u);
  EXPECT_NE(session.row_text(11), "");
  EXPECT_NE(session.row_text(12).find("water"), std::string::npos);
  EXPECT_EQ(session.row_text(13), "");
}

// ansilove's picture of an ANSI screen, 8 x 16 pixels a character; the
// colour of a square read at the middle of its half of its character.
struct AnsiloveRun {
  const char* what;
  std::vector<std::string> qzmap_options;
  std::string ansilove_options;  // without the SAUCE record when it reads none
  bool strip_sauce;
  int columns, lines;
};

TEST_F(QzmapPipelineTest, AnsiloveDrawsEveryScreenLineForLine) {
  if (run_command("command -v ansilove").empty()) GTEST_SKIP() << "ansilove is not installed";
  // clang-format off
  const AnsiloveRun runs[] = {
    {"80 columns, with SAUCE",         {},                                      "-S",      false, 80,  38},
    {"80 columns, without SAUCE",      {},                                      "-i",      true,  80,  38},
    {"150 columns, with SAUCE",        {"--width", "150"},                      "-S",      false, 150, 75},
    {"150 columns, told, no SAUCE",    {"--width", "150"},                      "-i -c 150", true, 150, 75},
    {"one BBS screen, 24 lines",       {"--rows", "24"},                        "-S",      false, 80,  19},
    {"25 lines, without SAUCE",        {"--rows", "25"},                        "-i",      true,  80,  25},
    {"150 columns in 40 lines",        {"--width", "150", "--rows", "40"},      "-S",      false, 150, 38},
  };
  // clang-format on
  for (const AnsiloveRun& run : runs) {
    std::vector<std::string> arguments = {"ans", "after.gen", "screen.ans"};
    arguments.insert(arguments.end(), run.qzmap_options.begin(), run.qzmap_options.end());
    ASSERT_EQ(run_qzmap(arguments).status, 0) << run.what;
    std::string screen = *read_file("screen.ans");
    if (run.strip_sauce) screen.resize(screen.size() - 129);
    write_file("drawn.ans", screen);
    std::filesystem::remove("drawn.png");
    run_command("ansilove " + run.ansilove_options + " -o drawn.png drawn.ans >/dev/null 2>&1");
    const std::optional<platform::RgbImage> drawn = test_support::read_png_file("drawn.png");
    ASSERT_TRUE(drawn) << run.what;
    // No line left empty, none run into the next.
    EXPECT_EQ(drawn->width, 8 * run.columns) << run.what;
    EXPECT_EQ(drawn->height, 16 * run.lines) << run.what;
    // Every line of a screen narrower than its width ends in CR LF.
    size_t breaks = 0;
    for (size_t at = screen.find("\r\n"); at != std::string::npos; at = screen.find("\r\n", at + 2))
      ++breaks;
    const bool full_width = run.qzmap_options.size() == 2 && run.qzmap_options[1] == "150";
    EXPECT_EQ(breaks, full_width ? 0u : static_cast<size_t>(run.lines)) << run.what;
  }
}

TEST_F(QzmapPipelineTest, AnsSetsTheSauceFieldsItIsGiven) {
  ASSERT_EQ(run_qzmap({"ans", "after.gen", "s.ans", "--title", "World of Quorvanth", "--author",
                       "Ada", "--group", "Guild of Sysops"})
                .status,
            0);
  const std::string bytes = *read_file("s.ans");
  const std::string record = bytes.substr(bytes.size() - 128);
  EXPECT_EQ(record.substr(7, 35), "World of Quorvanth" + std::string(17, ' '));
  EXPECT_EQ(record.substr(42, 20), "Ada" + std::string(17, ' '));
  EXPECT_EQ(record.substr(62, 20), "Guild of Sysops" + std::string(5, ' '));
  // From the standard input the title is left empty.
  ASSERT_EQ(run_qzmap_with({"ans", "-", "in.ans"}, path("after.gen"), {}).status, 0);
  const std::string piped = *read_file("in.ans");
  EXPECT_EQ(piped.substr(piped.size() - 128 + 7, 35), std::string(35, ' '));
}

TEST_F(QzmapPipelineTest, ATerminalIsNoMapToReadFrom) {
  e2e::TerminalSession session({QZMAP_PROGRAM_PATH, {"stats", "-"}, scratch_.path(), {}, 80, 25});
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 2);
  EXPECT_NE(session.screen_text().find("will not read a map from a terminal"), std::string::npos);
}

}  // namespace

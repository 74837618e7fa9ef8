// The terminal sizes the README gives for the half-block pictures are the
// ones the programs ask for: each program is run in a terminal too small for
// its picture, and the size its notice names is the README's figure, in
// every place the README gives it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "grid/terrain_grid.h"

namespace e2e {
namespace {

struct SizeCase {
  const char* readme_words;  // what the README says just before the figure
  const char* program;
  std::vector<std::string> arguments;
  std::vector<std::string> keys;  // sent one after another, each once the picture changed
};

void PrintTo(const SizeCase& size_case, std::ostream* out) { *out << size_case.readme_words; }

std::string readme() {
  std::ifstream file(README_FILE);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// The figures ("150 x 75" as "150x75") after every place the words stand,
// lines joined.
std::vector<std::string> readme_figures(const std::string& words) {
  std::string text = std::regex_replace(readme(), std::regex("\\s+"), " ");
  std::vector<std::string> figures;
  for (size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) {
    std::smatch figure;
    std::string after = text.substr(at + words.size(), 40);
    if (std::regex_search(after, figure, std::regex("(\\d+) x (\\d+)"))) {
      figures.push_back(figure[1].str() + "x" + figure[2].str());
    } else {
      figures.push_back("no figure after \"" + words + "\"");
    }
  }
  return figures;
}

// The size the notice in the last row names; empty while there is none.
std::string notice_size(const TerminalSession& session) {
  std::smatch size;
  std::string row = session.row_text(session.rows());
  if (!std::regex_search(row, size, std::regex("enlarge it to (\\d+x\\d+)\\."))) return {};
  return size[1].str();
}

class ReadmeSizes : public ProgramDirectoryTest, public ::testing::WithParamInterface<SizeCase> {
 protected:
  ReadmeSizes() : ProgramDirectoryTest("qz-readme-sizes") {}
};

TEST_P(ReadmeSizes, AreTheOnesTheProgramAsksFor) {
  write("MAPFILE.GEN", std::string(grid::kMapCells, '\x01'));
  write("MAPFILE.BAK", std::string(grid::kMapCells, '\x01'));
  SessionOptions options;
  options.program = GetParam().program;
  options.arguments = GetParam().arguments;
  options.working_directory = directory();
  options.environment = {{"QZ_GRAPHICS", "terminal"}};
  TerminalSession session(options);
  std::string size;
  for (const std::string& key : GetParam().keys) {
    std::string before = session.screen_text();
    session.send(key);
    ASSERT_TRUE(session.wait_until([&] { return session.screen_text() != before; }));
  }
  ASSERT_TRUE(session.wait_until([&] {
    size = notice_size(session);
    return !size.empty();
  })) << session.screen_text();
  std::vector<std::string> figures = readme_figures(GetParam().readme_words);
  ASSERT_FALSE(figures.empty()) << "the README does not say \"" << GetParam().readme_words << "\"";
  for (const std::string& figure : figures) EXPECT_EQ(figure, size);
}

INSTANTIATE_TEST_SUITE_P(
    HalfBlocks, ReadmeSizes,
    ::testing::Values(SizeCase{"the VGA view of `qzmapgen V`", QZMAPGEN_PROGRAM, {"V", "L"}, {}},
                      SizeCase{"with the editor's panel", QZMAPGEN_PROGRAM, {"V", "L", "E"}, {}},
                      // Map Edit opens on its help page; F1 turns to the map.
                      SizeCase{"the EGA map of `qzedit`", QZEDIT_PROGRAM, {}, {"\x1bm", "\x1bOP"}}),
    [](const auto& info) { return std::to_string(info.index); });

}  // namespace
}  // namespace e2e

#include "mapgen/switches.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "mapgen/globals.h"
#include "mapgen/qzmapgen.h"
#include "pc/text_screen.h"
#include "test_support.h"

namespace {

using mapgen::qz;
using mapgen_test::MapgenTest;

// A test name from the arguments: letters kept, anything else spelt out.
std::string argument_name(const std::vector<const char*>& arguments) {
  if (arguments.empty()) return "none";
  std::string name;
  for (const char* argument : arguments) {
    if (!name.empty()) name += "_";
    if (!*argument) name += "empty";
    for (const char* ch = argument; *ch; ++ch) {
      name += std::isalnum(static_cast<unsigned char>(*ch)) ? std::string(1, *ch)
                                                            : (*ch == '/' ? "slash" : "dash");
    }
  }
  return name;
}

struct SwitchCase {
  std::vector<const char*> arguments;
  uint8_t invalid_sw;
};

// clang-format off
const SwitchCase kSwitchCases[] = {
  {{},              64 | 128},
  {{"V"},           128},
  {{"E"},           16},
  {{"L", "A"},      8 | 32},
  {{"G", "L", "E"}, 4},
  {{"X", "G"},      1},
  {{"/G"},          1 | 128},
  {{"-g"},          1 | 128},
  {{"GA"},          1 | 128},
  {{"E", "A"},      2 | 32 | 16},
  {{"g", "a"},      0},
  {{"G", "E"},      0},
  {{"l", "e", "v"}, 0},
  {{"G", "G", "A"}, 0},
  {{"V", "G", "A"}, 0},
  {{""},            1 | 128},
};
// clang-format on

class SwitchValidation : public MapgenTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchValidation, SetsTheReasonsForRejection) {
  std::vector<const char*> argv = {"qzmapgen"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  mapgen::parse_switches(static_cast<int>(argv.size()), argv.data());
  EXPECT_EQ(qz.invalid_sw, GetParam().invalid_sw);
}

INSTANTIATE_TEST_SUITE_P(Arguments, SwitchValidation, ::testing::ValuesIn(kSwitchCases),
                         [](const auto& info) { return argument_name(info.param.arguments); });

const std::string kExamples =
    "\n\r  EXAMPLES:"
    "\n\r      QZMAPGEN V L   --  VGA mode.  Load MAPFILE.GEN"
    "\n\r      QZMAPGEN G E   --  ANSI mode.  Generate map and edit"
    "\n\r      QZMAPGEN G A   --  Generate map and autosave without view"
    "\n\r      QZMAPGEN V L E --  Load MAPFILE.GEN and edit in VGA mode"
    "\n\r\n\n";

struct UsageCase {
  std::vector<const char*> arguments;
  std::string reasons;
};

// clang-format off
const UsageCase kUsageCases[] = {
  {{},              "\n\r  No parameters passed.\n\r  V must not be only parameter."},
  {{"V"},           "\n\r  V must not be only parameter."},
  {{"E"},           "\n\r  Must LOAD or GENERATE in order to EDIT."},
  {{"L", "A"},      "\n\r  Exclusive switches: LOAD and AUTO-SAVE.\n\r  Must Generate to AUTO-SAVE."},
  {{"G", "L", "E"}, "\n\r  Exclusive switches: LOAD and GENERATE."},
  {{"X", "G"},      "\n\r  An invalid parameter was passed."},
  {{"E", "A"},      "\n\r  May not EDIT and AUTO-SAVE.\n\r  Must LOAD or GENERATE in order to EDIT."
                    "\n\r  Must Generate to AUTO-SAVE."},
};
// clang-format on

class UsageText : public MapgenTest, public ::testing::WithParamInterface<UsageCase> {};

std::string written_in_line() {
  std::string text;
  for (const platform::TeletypeChar& written : platform::text_screen().teletype) {
    text += static_cast<char>(written.ch);
  }
  return text;
}

TEST_P(UsageText, PrintsTheReasonsAndExamplesAtTheCursor) {
  std::vector<const char*> argv = {"qzmapgen"};
  argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  EXPECT_EQ(mapgen::qzmapgen_main(static_cast<int>(argv.size()), argv.data()), 0);
  EXPECT_EQ(written_in_line(), GetParam().reasons + kExamples);
  EXPECT_FALSE(platform::text_screen().full_screen) << "the screen is not cleared";
  EXPECT_FALSE(mapgen_test::read_file("MAPFILE.GEN"));
}

INSTANTIATE_TEST_SUITE_P(Arguments, UsageText, ::testing::ValuesIn(kUsageCases),
                         [](const auto& info) { return argument_name(info.param.arguments); });

TEST_F(MapgenTest, UsageTextStandsInTheCurrentColourBelowTheCursor) {
  const char* argv[] = {"qzmapgen", "X", "G"};
  mapgen::qzmapgen_main(3, argv);
  EXPECT_EQ(mapgen_test::screen_row(2), "  An invalid parameter was passed.");
  EXPECT_EQ(mapgen_test::screen_row(3), "  EXAMPLES:");
  EXPECT_EQ(mapgen_test::screen_row(7),
            "      QZMAPGEN V L E --  Load MAPFILE.GEN and edit in VGA mode");
  EXPECT_EQ(mapgen_test::colour_at(3, 2), 7);
}

}  // namespace

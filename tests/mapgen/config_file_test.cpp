#include "mapgen/config_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "mapgen/globals.h"
#include "test_support.h"

namespace {

using mapgen::qz;
using mapgen_test::MapgenTest;
using namespace std::string_literals;

struct ConfigCase {
  const char* name;
  std::string content;
  int32_t count;
  const char* message;
  int32_t water, mount, swamp, forest;
};

constexpr const char* kNone = "No percentages read from QZMAPGEN.CFG.";
constexpr const char* kWaterOnly = "Only Water percentage read from QZMAPGEN.CFG";
constexpr const char* kNoSwampForest = "Swamp and Forest not read from QZMAPGEN.CFG";
constexpr const char* kNoForest = "Forest not read from QZMAPGEN.CFG";
constexpr const char* kAll = "All percentages successfully read from QZMAPGEN.CFG";
constexpr const char* kOver = "QZMAPGEN.CFG totals over 100.  Using defaults.";

const std::string kLongLine = std::string(200, '7');

// clang-format off
const ConfigCase kConfigCases[] = {
  {"exactly_100",       "0\n60\n5\n5\n30\n",             5, kAll,           60,  5,  5, 30},
  // Line 1 is read but never counted into the total.
  {"line_1_not_counted", "90\n40\n20\n10\n20\n",          5, kAll,           40, 20, 10, 20},
  {"over_100",          "0\n60\n5\n5\n31\n",             5, kOver,          50, 10,  5, 15},
  {"water_101_only",    "0\n101\n",                      2, kOver,          50, 10,  5, 15},
  {"letters_count_0",   "x\n40\n",                       2, kWaterOnly,     40, 10,  5, 15},
  {"last_line_no_lf",   "0\n40\n20\n7",                  3, kNoSwampForest, 40, 20,  5, 15},
  {"four_lines",        "0\n30\n10\n10\n",               4, kNoForest,      30, 10, 10, 15},
  {"seven_lines",       "0\n10\n10\n10\n10\n99\n99\n",   5, kAll,           10, 10, 10, 10},
  {"crlf_like_lf",      "0\r\n60\r\n5\r\n5\r\n30\r\n",   5, kAll,           60,  5,  5, 30},
  {"ctrl_z_ends_file",  "0\n40\n\x1a" "20\n5\n",         2, kWaterOnly,     40, 10,  5, 15},
  {"byte_255_first",    "\xff" "0\n40\n",                0, kNone,          50, 10,  5, 15},
  {"byte_255_midway",   "0\n40\n2\xff" "0\n",            2, kWaterOnly,     40, 10,  5, 15},
  {"empty_file",        "",                              0, kNone,          50, 10,  5, 15},
  {"one_line_no_lf",    "50",                            0, kNone,          50, 10,  5, 15},
  {"one_line",          "50\n",                          1, kNone,          50, 10,  5, 15},
  {"trailing_text",     "0\n50%\n15 forest\n",           3, kNoSwampForest, 50, 15,  5, 15},
  {"sign_or_blank_is_0", "0\n-40\n+20\n 5\n30\n",        5, kAll,            0,  0,  0, 30},
  {"nul_bytes",         "0\n4\0" "9\n\0\n5\n5\n"s,       5, kAll,            4,  0,  5,  5},
  {"cr_only_line_ends", "0\r40\r20\r",                   0, kNone,          50, 10,  5, 15},
  {"binary_bytes",      "\x01\x80\xfe\n\x90" "7\n",      2, kWaterOnly,      0, 10,  5, 15},
  {"long_line_is_one",  "0\n" + kLongLine + "\n20\n",    3, kOver,          50, 10,  5, 15},
  {"long_line_number",  "0\n30" + std::string(100, 'x') + "\n20\n", 3, kNoSwampForest, 30, 20, 5, 15},
  {"digits_saturate",   "0\n99999999999999999999\n",     2, kOver,          50, 10,  5, 15},
  // Four saturated numbers add up to more than 32 bits hold.
  {"four_saturated",    "0\n4294967296\n4294967296\n4294967296\n4294967296\n",
                                                         5, kOver,          50, 10,  5, 15},
  {"largest_32_bit",    "0\n2147483647\n",               2, kOver,          50, 10,  5, 15},
};
// clang-format on

class ConfigFileTest : public MapgenTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(ConfigFileTest, SettlesThePercentages) {
  const ConfigCase& expected = GetParam();
  mapgen_test::write_file("QZMAPGEN.CFG", expected.content);
  int32_t count = mapgen::read_cfg();
  mapgen::settle_percentages(count);
  EXPECT_EQ(count, expected.count);
  EXPECT_EQ(mapgen_test::screen_row(9).substr(23), expected.message);
  EXPECT_EQ(mapgen_test::colour_at(24, 9), 12);
  EXPECT_EQ(qz.pct_water, expected.water);
  EXPECT_EQ(qz.pct_mount, expected.mount);
  EXPECT_EQ(qz.pct_swamp, expected.swamp);
  EXPECT_EQ(qz.pct_forest, expected.forest);
}

INSTANTIATE_TEST_SUITE_P(Contents, ConfigFileTest, ::testing::ValuesIn(kConfigCases),
                         [](const auto& info) { return std::string(info.param.name); });

class ConfigFileAbsent : public MapgenTest {};

TEST_F(ConfigFileAbsent, MissingFileGivesTheDefaults) {
  mapgen::settle_percentages(mapgen::read_cfg());
  EXPECT_EQ(mapgen_test::screen_row(9).substr(23), kNone);
  EXPECT_EQ(qz.pct_water, 50);
  EXPECT_EQ(qz.in_cfg, (std::array<int32_t, 5>{}));
}

TEST_F(ConfigFileAbsent, DirectoryUnderTheNameCountsAsMissing) {
  ASSERT_EQ(mkdir("QZMAPGEN.CFG", 0755), 0);
  EXPECT_EQ(mapgen::read_cfg(), 0);
}

TEST_F(ConfigFileAbsent, NameIsFoundWhateverItsCase) {
  mapgen_test::write_file("QzMapGen.Cfg", "0\n40\n");
  EXPECT_EQ(mapgen::read_cfg(), 2);
  EXPECT_EQ(qz.in_cfg[1], 40);
}

TEST_F(ConfigFileAbsent, KeepsTheNumbersAsReadWhenTheDefaultsApply) {
  mapgen_test::write_file("QZMAPGEN.CFG", "0\n70\n20\n20\n20\n");
  mapgen::settle_percentages(mapgen::read_cfg());
  EXPECT_EQ(qz.in_cfg, (std::array<int32_t, 5>{0, 70, 20, 20, 20}));
  EXPECT_EQ(qz.pct_water, 50);
}

// A sparse file: the zeros of its holes belong to the line they are in,
// passed over without being read; the lines after a hole are still read.
TEST_F(ConfigFileAbsent, AHugeSparseLineIsOneLineAndTheLinesAfterItAreRead) {
  constexpr off_t kHole = off_t{1} << 30;
  for (bool lines_after : {true, false}) {
    SCOPED_TRACE(lines_after ? "lines after the hole" : "a hole to the end");
    mapgen_test::write_file("QZMAPGEN.CFG", "0\n40");
    ASSERT_EQ(truncate("QZMAPGEN.CFG", kHole), 0);
    if (lines_after) {
      std::FILE* file = std::fopen("QZMAPGEN.CFG", "ab");
      ASSERT_NE(file, nullptr);
      std::fputs("\n20\n5\n15\n", file);
      std::fclose(file);
    }
    EXPECT_EQ(mapgen::read_cfg(), lines_after ? 5 : 1);
    if (lines_after) {
      EXPECT_EQ(qz.in_cfg, (std::array<int32_t, 5>{0, 40, 20, 5, 15}));
    }
  }
}

}  // namespace

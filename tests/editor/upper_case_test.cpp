#include "editor/upper_case.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Every byte that changes, and what it becomes; all others stay.
std::map<int, int> ExpectedChanges() {
  std::map<int, int> changes;
  for (int letter = 'a'; letter <= 'z'; ++letter) changes[letter] = letter - 32;
  const int code_page_850[][2] = {
      {129, 154}, {130, 144}, {131, 182}, {132, 142}, {133, 183}, {134, 143}, {135, 128},
      {136, 210}, {137, 211}, {138, 212}, {139, 216}, {140, 215}, {141, 222}, {145, 146},
      {147, 226}, {148, 153}, {149, 227}, {150, 234}, {151, 235}, {155, 157}, {160, 181},
      {161, 214}, {162, 224}, {163, 233}, {164, 165}, {198, 199}, {208, 209}, {228, 229},
      {231, 232}, {236, 237}, {152, 89},  {166, 65},  {167, 79},
  };
  for (auto [lower, upper] : code_page_850) changes[lower] = upper;
  return changes;
}

TEST(UpperCaseTest, EveryByteBecomesItsCapitalOrStays) {
  std::map<int, int> changes = ExpectedChanges();
  for (int byte = 0; byte < 256; ++byte) {
    int expected = changes.count(byte) ? changes[byte] : byte;
    EXPECT_EQ(qzedit::UpperCaseByte(uint8_t(byte)), expected) << "byte " << byte;
  }
}

TEST(UpperCaseTest, TextIsUpperCasedByteForByte) {
  EXPECT_EQ(qzedit::UpperCaseText("  m\x84ller \x98 \x1b[1m\xff"), "  M\x8eLLER Y \x1b[1M\xff");
  EXPECT_EQ(qzedit::UpperCaseText(std::string("a\0b", 3)), std::string("A\0B", 3));
}

}  // namespace

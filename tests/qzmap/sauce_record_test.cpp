// The SAUCE record, field by field at its offsets.
#include "qzmap/sauce_record.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

int little_endian(const std::string& bytes, size_t at, int length) {
  int value = 0;
  for (int byte = length - 1; byte >= 0; --byte)
    value = value * 256 + static_cast<uint8_t>(bytes[at + static_cast<size_t>(byte)]);
  return value;
}

TEST(SauceRecordTest, FieldsStandAtTheirOffsets) {
  const std::string record =
      qzmap::sauce_record({"MAPFILE.GEN", "qzmap", "", "20240131", 70000, 80, 38});
  ASSERT_EQ(record.size(), 129u);
  EXPECT_EQ(record[0], '\x1a');  // the end of file for DOS viewers
  const std::string sauce = record.substr(1);
  EXPECT_EQ(sauce.substr(0, 7), "SAUCE00");
  EXPECT_EQ(sauce.substr(7, 35), "MAPFILE.GEN" + std::string(24, ' '));
  EXPECT_EQ(sauce.substr(42, 20), "qzmap" + std::string(15, ' '));
  EXPECT_EQ(sauce.substr(62, 20), std::string(20, ' '));
  EXPECT_EQ(sauce.substr(82, 8), "20240131");
  EXPECT_EQ(little_endian(sauce, 90, 4), 70000);
  EXPECT_EQ(sauce[94], 1);  // character data
  EXPECT_EQ(sauce[95], 1);  // ANSI
  EXPECT_EQ(little_endian(sauce, 96, 2), 80);
  EXPECT_EQ(little_endian(sauce, 98, 2), 38);
  EXPECT_EQ(little_endian(sauce, 100, 4), 0);
  EXPECT_EQ(sauce[104], 0);  // no comments
  EXPECT_EQ(sauce[105], 1);  // bright backgrounds, not blinking
  EXPECT_EQ(sauce.substr(106, 7), "IBM VGA");
  EXPECT_EQ(sauce.substr(113), std::string(15, '\0'));
}

TEST(SauceRecordTest, TheTitleIsCutAndKeptToPrintableAsciiAndTheOtherFieldsStandBeside) {
  const std::string title = "a\x1b[31m\xc3\xa9" + std::string(40, 'x');
  const std::string sauce =
      qzmap::sauce_record({title, "Ada", "Guild", "20240131", 0, 150, 75}).substr(1);
  EXPECT_EQ(sauce.substr(7, 35), "a?[31m??" + std::string(27, 'x'));
  EXPECT_EQ(sauce.substr(42, 20), "Ada" + std::string(17, ' '));
  EXPECT_EQ(sauce.substr(62, 20), "Guild" + std::string(15, ' '));
}

}  // namespace

#include <gtest/gtest.h>

#include <span>
#include <string>

#include "pc/pc_fonts.h"

namespace {

struct FontSize {
  const char* name;
  int height;
  const uint8_t* (*glyph)(int code);
};

// clang-format off
const FontSize kFonts[] = {
  {"8x8",  8,  [](int code) { return platform::kFont8x8[code]; }},
  {"8x14", 14, [](int code) { return platform::kFont8x14[code]; }},
  {"8x16", 16, [](int code) { return platform::kFont8x16[code]; }},
};
// clang-format on

bool blank(std::span<const uint8_t> rows) {
  for (uint8_t row : rows) {
    if (row != 0) return false;
  }
  return true;
}

class FontTablesTest : public ::testing::TestWithParam<FontSize> {
 protected:
  std::span<const uint8_t> rows(int code) const {
    return {GetParam().glyph(code), size_t(GetParam().height)};
  }
};

TEST_P(FontTablesTest, EveryCodeButTheBlankOnesHasAGlyph) {
  for (int code = 0; code < 256; ++code) {
    bool should_be_blank = code == 0 || code == 32 || code == 255;
    EXPECT_EQ(blank(rows(code)), should_be_blank) << "code " << code;
  }
}

TEST_P(FontTablesTest, BlocksFillTheirShareOfTheCell) {
  int height = GetParam().height;
  // The half blocks meet near the middle (the VGA font splits 7 + 9 rows)
  // and together cover the cell.
  int first_lower_row = 0;
  while (first_lower_row < height && rows(220)[first_lower_row] == 0) ++first_lower_row;
  EXPECT_NEAR(first_lower_row, height / 2, 1);
  for (int y = 0; y < height; ++y) {
    bool lower = y >= first_lower_row;
    EXPECT_EQ(rows(219)[y], 0xFF) << "full block, row " << y;
    EXPECT_EQ(rows(220)[y], lower ? 0xFF : 0x00) << "lower half block, row " << y;
    EXPECT_EQ(rows(223)[y], lower ? 0x00 : 0xFF) << "upper half block, row " << y;
    EXPECT_EQ(rows(221)[y], 0xF0) << "left half block, row " << y;
    EXPECT_EQ(rows(222)[y], 0x0F) << "right half block, row " << y;
  }
}

TEST_P(FontTablesTest, LineDrawingReachesTheCellEdgesSoLinesJoin) {
  int height = GetParam().height;
  // ─ is one or more full rows; │ the same column in every row; ┼ both.
  int full_rows = 0;
  for (int y = 0; y < height; ++y) {
    EXPECT_TRUE(rows(196)[y] == 0x00 || rows(196)[y] == 0xFF) << "row " << y;
    full_rows += rows(196)[y] == 0xFF;
    EXPECT_EQ(rows(179)[y], rows(179)[0]) << "row " << y;
    EXPECT_NE(rows(197)[y], 0) << "row " << y;
  }
  EXPECT_GE(full_rows, 1);
  EXPECT_NE(rows(179)[0], 0);
}

TEST_P(FontTablesTest, LettersSitAboveTheirDescendersAndDiffer) {
  int height = GetParam().height;
  // The bottom row is the gap between lines of text; 'g' and 'y' reach below
  // the baseline where 'A' and 'x' stop.
  EXPECT_EQ(rows('A')[height - 1], 0);
  EXPECT_NE(std::string(rows('A').begin(), rows('A').end()),
            std::string(rows('a').begin(), rows('a').end()));
  auto lowest_row = [&](int code) {
    int lowest = -1;
    for (int y = 0; y < height; ++y) {
      if (rows(code)[y] != 0) lowest = y;
    }
    return lowest;
  };
  EXPECT_GT(lowest_row('g'), lowest_row('x'));
  EXPECT_GT(lowest_row('y'), lowest_row('A'));
  EXPECT_EQ(lowest_row('x'), lowest_row('A'));
}

INSTANTIATE_TEST_SUITE_P(Sizes, FontTablesTest, ::testing::ValuesIn(kFonts),
                         [](const auto& info) { return std::string("font_") + info.param.name; });

}  // namespace

#include "mapgen/status_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "mapgen/generator.h"
#include "mapgen/globals.h"
#include "pc/text_screen.h"
#include "test_support.h"

namespace {

using mapgen::qz;
using mapgen_test::colour_at;
using mapgen_test::MapgenTest;
using mapgen_test::screen_row;
using mapgen_test::screen_text;

// Code page 437 box drawing, as bytes.
const std::string H = "\xCD";
const std::string V = "\xBA";

std::string repeat(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

std::string framed(const std::string& inside) {
  return V + inside + std::string(78 - inside.size(), ' ') + V;
}

std::string split(const std::string& left, const std::string& right) {
  return V + left + std::string(58 - left.size(), ' ') + V + right +
         std::string(19 - right.size(), ' ') + V;
}

class StatusScreenTest : public MapgenTest {};

TEST_F(StatusScreenTest, TitleFrame) {
  mapgen::draw_title_frame();
  const std::string rows[22] = {
      "",
      "\xC9" + repeat(H, 78) + "\xBB",
      framed(std::string(27, ' ') + "Quorvanth Map Generator"),
      "\xCC" + repeat(H, 78) + "\xB9",
      framed(""),
      framed(""),
      "\xCC" + repeat(H, 78) + "\xB9",
      framed(""),
      framed(""),
      framed(""),
      framed(""),
      "\xCC" + repeat(H, 58) + "\xCB" + repeat(H, 19) + "\xB9",
      split("", ""),
      split("", ""),
      split("", "    Compatible"),
      split("", "       with"),
      split("", "     Version Up"),
      split("", "       Thru 2.XX"),
      split("", ""),
      split("", "       ONLY"),
      split("", ""),
      "\xC8" + repeat(H, 58) + "\xCA" + repeat(H, 19) + "\xBC",
  };
  for (int row = 1; row <= 21; ++row) EXPECT_EQ(screen_row(row), rows[row]) << "row " << row;
  EXPECT_EQ(screen_row(22), "");
  EXPECT_EQ(colour_at(1, 1), 15);
  EXPECT_EQ(colour_at(60, 21), 15);
  EXPECT_EQ(colour_at(29, 2), 14);
  EXPECT_EQ(colour_at(65, 14), 11);
  EXPECT_EQ(colour_at(68, 19), 12);
  EXPECT_EQ(platform::text_screen().cursor_shape, platform::CursorShape::hidden);
}

TEST_F(StatusScreenTest, GeneratorFieldsWithoutConfiguration) {
  mapgen::draw_title_frame();
  qz.random_state = 3;
  mapgen::gener_map();
  EXPECT_EQ(screen_text(6, 8, 22), "Video Parameter : ANSI");
  EXPECT_EQ(colour_at(6, 8), 9);
  EXPECT_EQ(colour_at(24, 8), 7);
  EXPECT_EQ(screen_text(6, 9, 56), "Config File Info: No percentages read from QZMAPGEN.CFG.");
  EXPECT_EQ(screen_text(5, 13, 48), "Ocean   :   0%   Total:11250   Remaining:     0 ");
  EXPECT_EQ(screen_text(5, 15, 48), "Forest  :   0%   Total: 3375   Remaining:     0 ");
  EXPECT_EQ(screen_text(5, 17, 48), "Swamp   :   0%   Total: 1125   Remaining:     0 ");
  EXPECT_EQ(screen_text(5, 19, 48), "Mountain:   0%   Total: 2250   Remaining:     0 ");
  EXPECT_EQ(colour_at(5, 13), 11);
  EXPECT_EQ(colour_at(5, 15), 10);
  EXPECT_EQ(colour_at(5, 17), 3);
  EXPECT_EQ(colour_at(5, 19), 6);
  for (int row : {13, 15, 17, 19}) {
    EXPECT_EQ(colour_at(17, row), 15);
    EXPECT_EQ(colour_at(32, row), 15);
    EXPECT_EQ(colour_at(51, row), 15);
  }
}

TEST_F(StatusScreenTest, PercentagesShowTheFileEvenWhenDefaultsApply) {
  mapgen_test::write_file("QZMAPGEN.CFG", "0\n70\n20\n10\n5\n");
  qz.vid_typ = 'V';
  mapgen::gener_map();
  EXPECT_EQ(screen_text(24, 8, 4), "VGA ");
  EXPECT_EQ(screen_text(24, 9, 46), "QZMAPGEN.CFG totals over 100.  Using defaults.");
  EXPECT_EQ(screen_text(15, 13, 18), " 70%   Total:11250");
  EXPECT_EQ(screen_text(15, 15, 18), "  5%   Total: 3375");
  EXPECT_EQ(screen_text(15, 17, 18), " 10%   Total: 1125");
  EXPECT_EQ(screen_text(15, 19, 18), " 20%   Total: 2250");
}

TEST_F(StatusScreenTest, TotalsFollowTheEffectivePercentages) {
  mapgen_test::write_file("QZMAPGEN.CFG", "0\n40\n20\n10\n20\n");
  mapgen::gener_map();
  EXPECT_EQ(screen_text(28, 13, 5), " 9000");
  EXPECT_EQ(screen_text(28, 15, 5), " 4500");
  EXPECT_EQ(screen_text(28, 17, 5), " 2250");
  EXPECT_EQ(screen_text(28, 19, 5), " 4500");
}

// A shorter number covers a longer one completely, also when only part of
// the field is rewritten.
TEST_F(StatusScreenTest, RemainingFieldIsRewrittenInPlace) {
  mapgen::show_remaining(mapgen::StatusRow::forest, 12345);
  EXPECT_EQ(screen_text(47, 15, 5), "12345");
  mapgen::show_remaining(mapgen::StatusRow::forest, 12339);
  EXPECT_EQ(screen_text(47, 15, 5), "12339");
  mapgen::show_remaining(mapgen::StatusRow::forest, 7);
  EXPECT_EQ(screen_text(47, 15, 6), "    7 ");
  EXPECT_EQ(platform::text_screen().cursor_column, 52);
  EXPECT_EQ(platform::text_screen().cursor_row, 15);
  mapgen::show_remaining(mapgen::StatusRow::forest, 71234);
  mapgen::show_remaining(mapgen::StatusRow::forest, 712345);
  EXPECT_EQ(screen_text(47, 15, 6), "712345");
  mapgen::show_remaining(mapgen::StatusRow::swamp, -12);
  EXPECT_EQ(screen_text(47, 17, 5), "  -12");
  EXPECT_EQ(colour_at(47, 17), 15);
}

TEST_F(StatusScreenTest, ViewAfterGenerationClearsTheStatusScreen) {
  mapgen::draw_title_frame();
  qz.edit = 1;
  mapgen::disp_map();
  EXPECT_EQ(screen_row(2).find("Quorvanth"), std::string::npos);
  EXPECT_EQ(screen_text(1, 1, 1), ".");
}

}  // namespace

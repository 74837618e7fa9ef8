#include "mapgen/status_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>

#include "dos/console.h"
#include "grid/terrain_grid.h"
#include "mapgen/generator.h"
#include "mapgen/globals.h"
#include "pc/text_screen.h"
#include "session/display_session.h"
#include "session/headless_presenter.h"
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

// Every refresh of a walk's Remaining field leaves the screen as writing the
// whole field with cprintf would: the cells, the colour and the cursor. The
// walks count down by one and by more, jump up, change rows, leave the
// field's range and come back, and find the field overwritten, the colour
// changed or the screen cleared before they start. They go once by show()
// and once by show_step() at two steps for each number, as a walk that
// meets no land for a step.
TEST_F(StatusScreenTest, EveryRefreshLeavesTheScreenAsAFullRewrite) {
  using mapgen::StatusRow;
  struct Walk {
    StatusRow row;
    int32_t first;
    int32_t by;
    int count;
  };
  const Walk walks[] = {
      {StatusRow::ocean, 11250, -1, 11251}, {StatusRow::ocean, 99999, -7, 14286},
      {StatusRow::forest, 3375, -1, 76},    {StatusRow::swamp, 0, 997, 13},
      {StatusRow::forest, 3299, -3, 1100},  {StatusRow::mountain, 100010, -1, 21},
      {StatusRow::mountain, 5, -4, 6},      {StatusRow::mountain, 99999, 0, 3},
      {StatusRow::ocean, 0, 41152, 4},      {StatusRow::swamp, 12, -1, 13},
  };
  auto rewrite_as_before = [](StatusRow row, int32_t value) {
    gotoxy(47, static_cast<int>(row));
    textcolor(15);
    cprintf("%5d", value);
  };
  // The same walks with either kind of field: one that rewrites the units
  // digit in line and one that rewrites two.
  auto walk_all = [&](auto field_kind) {
    using Field = typename decltype(field_kind)::type;
    int walk_number = 0;
    for (const bool by_steps : {false, true})
      for (const Walk& walk : walks) {
        SCOPED_TRACE(by_steps ? "show_step" : "show");
        switch (++walk_number % 3) {
          case 0:
            clrscr();
            break;
          case 1:
            gotoxy(49, static_cast<int>(walk.row));
            textcolor(12);
            cputs("77");
            break;
          default:
            textcolor(2);
            break;
        }
        Field field(walk.row);
        for (int i = 0; i < walk.count; ++i) {
          const int32_t value = walk.first + i * walk.by;
          const platform::TextScreen before = platform::text_screen();
          rewrite_as_before(walk.row, value);
          const platform::TextScreen expected = platform::text_screen();
          platform::text_screen() = before;
          if (by_steps) {
            field.show_step(value);
            field.show_step(value);
          } else {
            field.show(value);
          }
          const platform::TextScreen& screen = platform::text_screen();
          ASSERT_EQ(screen.cells, expected.cells) << "value " << value;
          ASSERT_EQ(screen.attribute, expected.attribute) << "value " << value;
          ASSERT_EQ(screen.cursor_column, expected.cursor_column) << "value " << value;
          ASSERT_EQ(screen.cursor_row, expected.cursor_row) << "value " << value;
        }
      }
  };
  {
    SCOPED_TRACE("units digit in line");
    walk_all(std::type_identity<mapgen::RemainingField<1>>{});
  }
  {
    SCOPED_TRACE("two digits in line");
    walk_all(std::type_identity<mapgen::RemainingField<2>>{});
  }
}

// Records every state of the screen a presenter is told about, leaving out a
// state that equals the one before.
class ScreenRecorder : public platform::HeadlessPresenter {
 public:
  bool follows_changes() const override { return true; }
  void screen_changed(platform::TextScreen& screen) override {
    if (states_ > 0 && screen.cells == last_) return;
    last_ = screen.cells;
    ++states_;
    for (const platform::Cell& cell : screen.cells) {
      mix(cell.ch);
      mix(cell.attr);
    }
  }

  int states() const { return states_; }
  uint64_t hash() const { return hash_; }

 private:
  void mix(uint8_t byte) {
    hash_ ^= byte;
    hash_ *= 1099511628211ull;  // FNV-1a
  }

  decltype(platform::TextScreen::cells) last_{};
  int states_ = 0;
  uint64_t hash_ = 14695981039346656037ull;
};

// Every refresh the generator asks for reaches the screen, in order: the
// sequence of screens a presenter could show during a whole generation is
// pinned by its length and a hash, both taken from the generator whose every
// refresh went through gotoxy and cputs.
TEST_F(StatusScreenTest, EveryScreenOfAGenerationInOrder) {
  struct Case {
    const char* config;
    uint32_t seed;
    int states;
    uint64_t hash;
  };
  const Case cases[] = {
      {nullptr, 1, 12403, 0x4a4a26fdc89c450aull},
      {"0\n40\n20\n10\n20\n", 0xBEEF, 15222, 0xfd2b1d6db9ca9ab1ull},
      {"0\n0\n10\n5\n15\n", 5, 6572, 0x5d1649ca9b845e95ull},
      {"0\n100\n0\n0\n0\n", 5, 13114, 0x3a714c45d254f1dcull},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config ? c.config : "defaults");
    if (c.config) mapgen_test::write_file("QZMAPGEN.CFG", c.config);
    qz = {};
    platform::text_screen() = platform::TextScreen{};
    auto recorder = std::make_unique<ScreenRecorder>();
    const ScreenRecorder& record = *recorder;
    platform::install_presenter(std::move(recorder));
    mapgen::draw_title_frame();
    qz.random_state = c.seed;
    mapgen::gener_map();
    EXPECT_EQ(record.states(), c.states);
    EXPECT_EQ(record.hash(), c.hash);
  }
}

// With no presenter following the screen, the walks write their Remaining
// fields when they end: the screen a generation leaves (cells, colour,
// cursor) and the map are those of a generation a presenter followed step
// by step, for several mixes, and also when the fields started out
// overwritten.
TEST_F(StatusScreenTest, AGenerationNobodyFollowsLeavesTheSameScreen) {
  const char* const configs[] = {nullptr, "0\n40\n20\n10\n20\n", "0\n0\n10\n5\n15\n",
                                 "0\n100\n0\n0\n0\n", "0\n50\n0\n0\n0\n"};
  uint32_t seed = 3;
  for (const char* config : configs) {
    SCOPED_TRACE(config ? config : "defaults");
    std::remove("QZMAPGEN.CFG");
    if (config) mapgen_test::write_file("QZMAPGEN.CFG", config);
    seed = seed * 7919 + 1;
    platform::TextScreen screens[2];
    grid::TerrainGrid maps[2];
    for (const bool followed : {true, false}) {
      qz = {};
      platform::text_screen() = platform::TextScreen{};
      if (followed) {
        platform::install_presenter(std::make_unique<ScreenRecorder>());
      } else {
        platform::install_presenter(std::make_unique<platform::HeadlessPresenter>());
      }
      mapgen::draw_title_frame();
      gotoxy(45, 15);
      textcolor(12);
      cputs("7777777");
      qz.random_state = seed & 0xFFFF;
      mapgen::gener_map();
      screens[followed] = platform::text_screen();
      maps[followed] = qz.map;
    }
    EXPECT_EQ(screens[0].cells, screens[1].cells);
    EXPECT_EQ(screens[0].attribute, screens[1].attribute);
    EXPECT_EQ(screens[0].cursor_column, screens[1].cursor_column);
    EXPECT_EQ(screens[0].cursor_row, screens[1].cursor_row);
    EXPECT_EQ(maps[0].cells, maps[1].cells);
  }
}

// Records each number the Ocean row's Remaining field shows, as a presenter
// is told of every change.
class OceanFieldRecorder : public platform::HeadlessPresenter {
 public:
  bool follows_changes() const override { return true; }
  void screen_changed(platform::TextScreen& screen) override {
    std::string field;
    for (int column = 47; column < 52; ++column) field += char(screen.at(column, 13).ch);
    if (field.find_first_not_of(' ') == std::string::npos) return;
    const int value = std::stoi(field);
    if (values_.empty() || values_.back() != value) values_.push_back(value);
  }
  const std::vector<int>& values() const { return values_; }

 private:
  std::vector<int> values_;
};

// The ocean counter starts at the Total, counts down as the oceans flood and
// ends at 0; it never goes up nor above the Total on the way.
TEST_F(StatusScreenTest, TheOceanCounterCountsDownFromItsTotal) {
  auto recorder = std::make_unique<OceanFieldRecorder>();
  const OceanFieldRecorder& record = *recorder;
  platform::install_presenter(std::move(recorder));
  mapgen::draw_title_frame();
  qz.random_state = 1;
  mapgen::gener_map();
  const std::vector<int>& values = record.values();
  ASSERT_GT(values.size(), 100u);
  EXPECT_EQ(values.front(), qz.num_water);
  EXPECT_EQ(values.back(), 0);
  EXPECT_LE(*std::max_element(values.begin(), values.end()), qz.num_water);
  EXPECT_TRUE(std::is_sorted(values.rbegin(), values.rend())) << "the counter went up";
}

TEST_F(StatusScreenTest, ViewAfterGenerationClearsTheStatusScreen) {
  mapgen::draw_title_frame();
  qz.edit = 1;
  mapgen::disp_map();
  EXPECT_EQ(screen_row(2).find("Quorvanth"), std::string::npos);
  EXPECT_EQ(screen_text(1, 1, 1), ".");
}

}  // namespace

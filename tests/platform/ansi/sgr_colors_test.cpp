#include "ansi/sgr_colors.h"

#include <gtest/gtest.h>

#include <array>

#include "pc/pc_palette.h"

namespace platform {
namespace {

struct AnsiRow {
  int pc;
  int ansi;
  const char* foreground;
  const char* background;
};

// clang-format off
constexpr AnsiRow kAnsiRows[] = {
  { 0, 0, "30", "40"},   // black
  { 1, 4, "34", "44"},   // blue
  { 2, 2, "32", "42"},   // green
  { 3, 6, "36", "46"},   // cyan
  { 4, 1, "31", "41"},   // red
  { 5, 5, "35", "45"},   // magenta
  { 6, 3, "33", "43"},   // brown
  { 7, 7, "37", "47"},   // light grey
  { 8, 0, "90", "100"},  // dark grey
  { 9, 4, "94", "104"},  // light blue
  {10, 2, "92", "102"},  // light green
  {11, 6, "96", "106"},  // light cyan
  {12, 1, "91", "101"},  // light red
  {13, 5, "95", "105"},  // light magenta
  {14, 3, "93", "103"},  // yellow
  {15, 7, "97", "107"},  // white
};
// clang-format on

TEST(PcColors, AnsiNumbersOfEveryPcColour) {
  for (const AnsiRow& row : kAnsiRows) {
    SCOPED_TRACE(row.pc);
    EXPECT_EQ(ansi_color_index(row.pc), row.ansi);
    EXPECT_EQ(foreground_parameters(row.pc, Palette::ansi16), row.foreground);
    EXPECT_EQ(background_parameters(row.pc, Palette::ansi16), row.background);
  }
}

struct RgbRow {
  int pc;
  Rgb rgb;
  const char* foreground;
};

// clang-format off
constexpr RgbRow kRgbRows[] = {
  { 0, {0x00, 0x00, 0x00}, "38;2;0;0;0"},
  { 1, {0x00, 0x00, 0xAA}, "38;2;0;0;170"},
  { 2, {0x00, 0xAA, 0x00}, "38;2;0;170;0"},
  { 3, {0x00, 0xAA, 0xAA}, "38;2;0;170;170"},
  { 4, {0xAA, 0x00, 0x00}, "38;2;170;0;0"},
  { 5, {0xAA, 0x00, 0xAA}, "38;2;170;0;170"},
  { 6, {0xAA, 0x55, 0x00}, "38;2;170;85;0"},  // brown, not dark yellow
  { 7, {0xAA, 0xAA, 0xAA}, "38;2;170;170;170"},
  { 8, {0x55, 0x55, 0x55}, "38;2;85;85;85"},
  { 9, {0x55, 0x55, 0xFF}, "38;2;85;85;255"},
  {10, {0x55, 0xFF, 0x55}, "38;2;85;255;85"},
  {11, {0x55, 0xFF, 0xFF}, "38;2;85;255;255"},
  {12, {0xFF, 0x55, 0x55}, "38;2;255;85;85"},
  {13, {0xFF, 0x55, 0xFF}, "38;2;255;85;255"},
  {14, {0xFF, 0xFF, 0x55}, "38;2;255;255;85"},
  {15, {0xFF, 0xFF, 0xFF}, "38;2;255;255;255"},
};
// clang-format on

TEST(PcColors, ExactPaletteOfEveryPcColour) {
  for (const RgbRow& row : kRgbRows) {
    SCOPED_TRACE(row.pc);
    EXPECT_EQ(pc_color_rgb(row.pc), row.rgb);
    EXPECT_EQ(foreground_parameters(row.pc, Palette::exact), row.foreground);
    EXPECT_EQ(background_parameters(row.pc, Palette::exact),
              "48" + std::string(row.foreground + 2));
  }
}

struct ChangeRow {
  int from;
  uint8_t to;
  Palette palette;
  const char* sgr;
};

// clang-format off
constexpr ChangeRow kChangeRows[] = {
  {  -1, 0x07, Palette::ansi16, "\x1b[37;40m"},  // not known: both colours
  {0x07, 0x07, Palette::ansi16, ""},             // no change, no bytes
  {0x07, 0x0F, Palette::ansi16, "\x1b[97m"},     // foreground only
  {0x0F, 0x1F, Palette::ansi16, "\x1b[44m"},     // background only
  {0x07, 0x1E, Palette::ansi16, "\x1b[93;44m"},  // yellow on blue
  {0x07, 0x8C, Palette::ansi16, "\x1b[91;100m"}, // bright background, not blinking
  {0x07, 0xF0, Palette::ansi16, "\x1b[30;107m"},
  {0x07, 0x06, Palette::exact,  "\x1b[38;2;170;85;0m"},
  {  -1, 0x4E, Palette::exact,  "\x1b[38;2;255;255;85;48;2;170;0;0m"},
};
// clang-format on

TEST(PcColors, AttributeChangesNameOnlyWhatChanges) {
  for (const ChangeRow& row : kChangeRows) {
    SCOPED_TRACE(testing::Message() << row.from << " -> " << int(row.to));
    EXPECT_EQ(attribute_change(row.from, row.to, row.palette), row.sgr);
  }
}

struct LineRow {
  uint8_t attr;
  const char* sgr;
};

// clang-format off
constexpr LineRow kLineRows[] = {
  {0x07, "\x1b[0m"},        // the PC default is the terminal's own colours
  {0x0C, "\x1b[0;91m"},     // light red on the terminal's background
  {0x17, "\x1b[0;44m"},     // the terminal's foreground on blue
  {0x1E, "\x1b[0;93;44m"},
};
// clang-format on

TEST(PcColors, LineModeColoursStartFromTheTerminalsOwn) {
  for (const LineRow& row : kLineRows) {
    SCOPED_TRACE(int(row.attr));
    EXPECT_EQ(line_attribute(row.attr, Palette::ansi16), row.sgr);
  }
}

struct PaletteRow {
  const char* setting;    // QZ_PALETTE
  const char* colorterm;  // COLORTERM
  int colours;            // terminfo colors
  Palette palette;
};

// clang-format off
const PaletteRow kPaletteRows[] = {
  {nullptr, nullptr,     8,   Palette::ansi16},
  {"",      "",          8,   Palette::ansi16},
  {"EXACT", nullptr,     8,   Palette::ansi16},
  {"exact", nullptr,     8,   Palette::exact},
  {nullptr, "truecolor", 8,   Palette::exact},       // the terminal says it has 24-bit colour
  {nullptr, "24bit",     256, Palette::exact},
  {"",      "truecolor", 8,   Palette::exact},
  {nullptr, "yes",       8,   Palette::ansi16},
  {nullptr, nullptr,     256, Palette::indexed256},  // rxvt-unicode, mosh: no COLORTERM
  {nullptr, "yes",       88,  Palette::ansi16},
  {"",      nullptr,     256, Palette::indexed256},
  {"ansi",  "truecolor", 256, Palette::ansi16},      // the setting wins either way
  {"ansi",  nullptr,     256, Palette::ansi16},
  {"exact", "",          8,   Palette::exact},
  {"other", "24bit",     8,   Palette::exact},
};
// clang-format on

TEST(PcColors, PaletteFromTheSettingOrTheTerminalsColourDepth) {
  for (const PaletteRow& row : kPaletteRows) {
    SCOPED_TRACE(testing::Message() << (row.setting ? row.setting : "unset") << " / "
                                    << (row.colorterm ? row.colorterm : "unset") << " / "
                                    << row.colours);
    EXPECT_EQ(palette_from_settings(row.setting, row.colorterm, row.colours), row.palette);
  }
}

// The nearest entry of the cube or the grey ramp, never of the first 16 (the
// terminal's own theme, which made "Map Edit" black on pure blue).
TEST(PcColors, The256ColourPaletteHasTheNearestEntryOfEachPcColour) {
  auto level = [](int step) { return step == 0 ? 0 : 55 + 40 * step; };
  auto entry_rgb = [&](int entry) {
    if (entry >= 232) {
      int grey = 8 + 10 * (entry - 232);
      return std::array<int, 3>{grey, grey, grey};
    }
    int cube = entry - 16;
    return std::array<int, 3>{level(cube / 36), level(cube / 6 % 6), level(cube % 6)};
  };
  for (int pc = 0; pc < 16; ++pc) {
    SCOPED_TRACE(pc);
    Rgb want = pc_color_rgb(pc);
    auto distance = [&](int entry) {
      std::array<int, 3> rgb = entry_rgb(entry);
      int r = rgb[0] - want.red, g = rgb[1] - want.green, b = rgb[2] - want.blue;
      return r * r + g * g + b * b;
    };
    int best = 16;
    for (int entry = 17; entry < 256; ++entry) {
      if (distance(entry) < distance(best)) best = entry;
    }
    EXPECT_EQ(distance(xterm256_index(pc)), distance(best));
    EXPECT_EQ(foreground_parameters(pc, Palette::indexed256),
              "38;5;" + std::to_string(xterm256_index(pc)));
    EXPECT_EQ(background_parameters(pc, Palette::indexed256),
              "48;5;" + std::to_string(xterm256_index(pc)));
  }
}

}  // namespace
}  // namespace platform

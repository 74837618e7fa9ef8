// The two EGA pages of the big map editor: the help page, the map frame,
// the cell geometry, and what a visit shows first.
#include <bit>

#include "dos/ega_screen.h"
#include "editor/globals.h"
#include "editor/map_cells.h"
#include "editor/map_editor.h"
#include "editor/qzedit.h"
#include "grid/terrain_grid.h"
#include "map_editor_test_support.h"
#include "pc/graphics_adapter.h"
#include "pc/pc_fonts.h"
#include "pc/pc_palette.h"

namespace map_editor_test {
namespace {

struct HelpText {
  int row;
  int column;
  int colour;
  const char* text;
};

// clang-format off
constexpr HelpText kHelpTexts[] = {
  { 4, 10, 15, "Q = Quit"},
  { 7, 10, 15, "W = water (river)"},
  { 8, 10, 15, "R = mountain-range"},
  { 9, 10, 15, "L = landmass"},
  {10, 10, 15, "F = forest"},
  {11, 10, 15, "S = scrap map"},
  {13, 10, 15, "@ = create world"},
  { 4, 40, 14, "DRAW MODES"},
  { 6, 42, 14, "= swamp"},
  { 7, 42, 14, "- water"},
  { 8, 42, 14, "M mountain"},
  { 9, 42, 14, "& forest"},
  {10, 42, 14, "+ land"},
  {12, 40, 14, "<space> off"},
  {20, 10, 13, "PRESS <f1> to toggle between map and help screen"},
};
// clang-format on

int lit_pixels(const std::string& text) {
  int lit = 0;
  for (unsigned char ch : text) {
    for (uint8_t bits : platform::kFont8x14[ch]) lit += std::popcount(bits);
  }
  return lit;
}

// Runs a whole visit on a water map; the first step sees the screen as the
// sysop does before pressing anything.
class VisitTest : public MapEditorTest {
 protected:
  void visit(std::function<void()> first_look) {
    write_file("MAPFILE.BAK", map_bytes(1));
    script({[first_look] {
      first_look();
      queue_text("Qn");
    }});
    qzedit::RunMapEditor();
  }
};

TEST_F(VisitTest, TheHelpPageIsShownFirstWithItsTexts) {
  visit([] {
    const platform::GraphicsAdapter& adapter = platform::graphics_adapter();
    EXPECT_EQ(adapter.visual_page, kHelpPage);
    EXPECT_EQ(adapter.active_page, kMapPage);
    EXPECT_EQ(qzedit::state.HelpPageShown, -1);
    int glyph_pixels = 0;
    for (const HelpText& item : kHelpTexts) {
      EXPECT_EQ(text_mismatch(kHelpPage, item.row, item.column, item.text, item.colour), "");
      glyph_pixels += lit_pixels(item.text);
    }
    // Nothing else is drawn on the page.
    int lit = 0;
    for (int y = 0; y < 350; ++y) {
      for (int x = 0; x < 640; ++x) lit += page_pixel(kHelpPage, x, y) != 0;
    }
    EXPECT_EQ(lit, glyph_pixels);
  });
}

// The background is the display's, so the help page shows on blue too.
TEST_F(VisitTest, TheBlueBackgroundIsSharedByBothPages) {
  visit([] {
    EXPECT_EQ(platform::graphics_adapter().background, 1);
    EXPECT_EQ(platform::graphics_adapter().visual_rgb(0, 0), platform::standard_colours()[1]);
  });
  EXPECT_EQ(platform::graphics_adapter().background, 0);
}

// The map as loaded is drawn whole on the map page, its last row and column
// too, before any key.
TEST_F(MapEditorTest, TheLoadedMapIsDrawnToItsLastRowAndColumn) {
  std::string map = map_bytes(1);
  for (int i = 0; i < 150; ++i) {
    map[size_t(i) * 150] = 10;       // column 1: forest
    map[size_t(i) * 150 + 149] = 2;  // column 150: land
  }
  for (int i = 0; i < 150; ++i) map[size_t(149) * 150 + i] = 6;  // row 150: mountain
  write_file("MAPFILE.BAK", map);
  script({[] {
    for (int row = 1; row <= 149; ++row) {
      EXPECT_EQ(cell_colour(row, 150), 2) << "row " << row;
      EXPECT_EQ(cell_colour(row, 1), 10) << "row " << row;
    }
    for (int column = 1; column <= 150; ++column) {
      EXPECT_EQ(cell_colour(150, column), 6) << "column " << column;
    }
    queue_text("Qn");
  }});
  qzedit::RunMapEditor();
}

TEST_F(VisitTest, F1TogglesThePageOnViewWhileKeysStillActOnTheMap) {
  write_file("MAPFILE.BAK", map_bytes(1));
  script({[] { queue_extended(kF1); },
          [] {
            EXPECT_EQ(platform::graphics_adapter().visual_page, kMapPage);
            EXPECT_EQ(qzedit::state.HelpPageShown, 0);
            queue_extended(kF1);
          },
          [] {
            EXPECT_EQ(platform::graphics_adapter().visual_page, kHelpPage);
            EXPECT_EQ(qzedit::state.HelpPageShown, -1);
            queue_text("+");
            queue_extended(kRight);
          },
          [] { queue_text("QY"); }});
  EXPECT_TRUE(qzedit::RunMapEditor());
  std::string reason;
  ASSERT_TRUE(qzedit::LoadMapFile(reason));
  EXPECT_EQ(qzedit::CellCode(75, 75), 2);
  EXPECT_EQ(qzedit::CellCode(75, 76), 2);
}

TEST_F(MapEditorTest, AVisitEndsWithDoneInTextMode) {
  script({[] { queue_text("QY"); }});
  EXPECT_TRUE(qzedit::RunMapEditor());
  EXPECT_EQ(platform::graphics_adapter().mode, platform::VideoMode::text);
  EXPECT_EQ(whole_screen(), "Done!");
  EXPECT_EQ(colour_at(1, 1), 14);
  EXPECT_EQ(read_file("MAPFILE.BAK"), map_bytes(1));
}

// Every pixel of the map page after the frame alone.
TEST_F(MapEditorTest, TheFrameIsALightBlueGuideBoxInsideAYellowBorder) {
  ega::screen_mode();
  ega::set_pages(kMapPage, kMapPage);
  ega::pset(400, 300, 12);
  qzedit::DrawMapFrame();
  for (int y = 0; y < 350; ++y) {
    for (int x = 0; x < 640; ++x) {
      int expected = 0;
      const bool yellow = ((y == 0 || y == 151) && x <= 301) || (x == 0 && y <= 151) ||
                          ((x == 301 || x == 302) && y <= 151);
      const bool light_blue = ((y == 101) && x <= 201) || (x == 201 && y <= 101);
      if (yellow) {
        expected = 14;
      } else if (light_blue) {
        expected = 9;
      }
      ASSERT_EQ(page_pixel(kMapPage, x, y), expected) << "at (" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(platform::graphics_adapter().background, 1);
}

TEST_F(MapEditorTest, RedrawShowsOnlyLandForestMountainAndSwamp) {
  ega::screen_mode();
  ega::set_pages(kMapPage, kMapPage);
  qzedit::AllocateGrid(1);
  const int codes[] = {0, 1, 2, 3, 6, 9, 10, 14, 15, 18, 26};
  for (int i = 0; i < 11; ++i)
    qzedit::state.map.at(19, i) = static_cast<grid::TerrainCode>(codes[i]);
  qzedit::RedrawMap();
  const int shown[] = {0, 0, 2, 0, 6, 9, 10, 0, 0, 0, 0};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(cell_colour(20, i + 1), shown[i]) << "code " << codes[i];
}

struct PlotCase {
  const char* name;
  int row;
  int column;
  int code;
  int x;  // left pixel
  int y;
  int colour;
};

class PlotCellTest : public MapEditorTest, public ::testing::WithParamInterface<PlotCase> {};

TEST_P(PlotCellTest, TwoPixelsPerCellOnATorus) {
  const PlotCase& c = GetParam();
  ega::screen_mode();
  ega::set_pages(kMapPage, kMapPage);
  qzedit::PlotCell(c.row, c.column, c.code);
  EXPECT_EQ(page_pixel(kMapPage, c.x, c.y), c.colour);
  EXPECT_EQ(page_pixel(kMapPage, c.x + 1, c.y), c.colour);
  EXPECT_EQ(page_pixel(kMapPage, c.x - 1, c.y), 0);
  EXPECT_EQ(page_pixel(kMapPage, c.x + 2, c.y), 0);
  EXPECT_EQ(page_pixel(kHelpPage, c.x, c.y), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cells, PlotCellTest, ::testing::Values(
  PlotCase{"TopLeft",               1,   1,   2,   1,   1,  2},
  PlotCase{"BottomRight",         150, 150,  10, 299, 150, 10},
  PlotCase{"Row0IsRow150",          0,   5,   6,   9, 150,  6},
  PlotCase{"Column151IsColumn1",    7, 151,   9,   1,   7,  9},
  PlotCase{"FurthestWrap",       -149, 300,   2, 299,   1,  2},
  PlotCase{"Code18AsLand",         40,  40,  18,  79,  40,  2},
  PlotCase{"Code255AsWhite",       40,  40, 255,  79,  40, 15}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(MapEditorTest, SetCellWritesTheWrappedCellAndDrawsIt) {
  ega::screen_mode();
  ega::set_pages(kMapPage, kMapPage);
  qzedit::AllocateGrid(1);
  qzedit::SetCell(0, 151, 6);
  EXPECT_EQ(qzedit::CellCode(150, 1), 6);
  EXPECT_EQ(qzedit::CellCode(0, 151), 6);
  EXPECT_EQ(cell_colour(150, 1), 6);
}

}  // namespace
}  // namespace map_editor_test

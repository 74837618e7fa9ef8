// The damage a graphics page records: every drawn pixel covered, near boxes
// merged, far ones kept apart, nothing kept once taken.
#include "pc/page_damage.h"

#include <gtest/gtest.h>

#include <vector>

#include "pc/graphics_adapter.h"

namespace platform {
namespace {

bool covered(const std::vector<PixelBox>& boxes, const PixelBox& drawn) {
  for (const PixelBox& box : boxes) {
    if (box.contains(drawn)) return true;
  }
  return false;
}

struct DamageCase {
  const char* what;
  std::vector<PixelBox> drawn;
  std::vector<PixelBox> recorded;
};

class PageDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(PageDamageTest, RecordsTheBoxesDrawnOn) {
  PageDamage damage;
  for (const PixelBox& box : GetParam().drawn) damage.add(box);
  std::vector<PixelBox> taken = damage.take();
  EXPECT_EQ(taken, GetParam().recorded);
  for (const PixelBox& box : GetParam().drawn) EXPECT_TRUE(covered(taken, box));
  EXPECT_TRUE(damage.take().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, PageDamageTest,
    ::testing::Values(
        DamageCase{"nothing", {}, {}}, DamageCase{"one cell", {{30, 60, 3, 3}}, {{30, 60, 3, 3}}},
        DamageCase{
            "a cell and the box drawn on it", {{30, 60, 3, 3}, {30, 60, 3, 1}}, {{30, 60, 3, 3}}},
        DamageCase{"two neighbouring cells", {{30, 60, 3, 3}, {33, 60, 3, 3}}, {{30, 60, 6, 3}}},
        DamageCase{"the spans of a square",
                   {{0, 0, 10, 1}, {0, 1, 10, 1}, {0, 2, 10, 1}},
                   {{0, 0, 10, 3}}},
        DamageCase{"far apart: a cell and the swatch",
                   {{30, 60, 3, 3}, {520, 330, 21, 21}},
                   {{30, 60, 3, 3}, {520, 330, 21, 21}}},
        DamageCase{"the whole page swallows what is in it",
                   {{30, 60, 3, 3}, {0, 0, 640, 480}, {520, 330, 21, 21}},
                   {{0, 0, 640, 480}}}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

TEST(PageDamageTest, ManyScatteredPixelsStayFewBoxesThatCoverThemAll) {
  PageDamage damage;
  std::vector<PixelBox> drawn;
  for (int i = 0; i < 500; ++i) drawn.push_back({(i * 97) % 640, (i * 61) % 480, 1, 1});
  for (const PixelBox& box : drawn) damage.add(box);
  std::vector<PixelBox> taken = damage.take();
  EXPECT_LE(taken.size(), 16u);
  for (const PixelBox& box : drawn) EXPECT_TRUE(covered(taken, box));
}

TEST(PageDamageTest, TheAdapterRecordsDrawingOnTheDrawingPageOnly) {
  GraphicsAdapter adapter;
  adapter.set_mode(VideoMode::ega_640x350);
  adapter.take_visual_damage();
  adapter.active_page = 1;
  adapter.mark_drawn({10, 5, 11, 1});
  adapter.mark_drawn({700, 5, 1, 1});  // off the page: nothing
  EXPECT_TRUE(adapter.take_visual_damage().empty());
  adapter.visual_page = 1;
  EXPECT_EQ(adapter.take_visual_damage(), (std::vector<PixelBox>{{10, 5, 11, 1}}));
  EXPECT_TRUE(adapter.take_visual_damage().empty());
}

}  // namespace
}  // namespace platform

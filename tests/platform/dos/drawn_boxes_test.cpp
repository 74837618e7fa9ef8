// Every drawing operation of the BGI and the EGA screen records the box it
// drew in, so a picture can send just that part: each pixel it changed is
// inside, and the box is no larger than the shape.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dos/bgi.h"
#include "dos/ega_screen.h"
#include "pc/graphics_adapter.h"
#include "pc/pixel_box.h"
#include "session/headless_presenter.h"

namespace {

using platform::graphics_adapter;
using platform::PixelBox;

struct DrawingCase {
  const char* what;
  bool ega;
  std::function<void()> draw;
  std::vector<PixelBox> recorded;
};

class DrawnBoxesTest : public ::testing::TestWithParam<DrawingCase> {};

void start(bool ega) {
  platform::use_headless_display();
  if (ega) {
    ega::screen_mode();
  } else {
    int driver = VGA, mode = VGAHI;
    initgraph(&driver, &mode, "");
  }
  graphics_adapter().take_visual_damage();
}

TEST_P(DrawnBoxesTest, RecordsTheBoxAroundWhatItDrew) {
  start(GetParam().ega);
  std::vector<uint8_t> before = graphics_adapter().pages[0];
  GetParam().draw();
  std::vector<PixelBox> recorded = graphics_adapter().take_visual_damage();
  EXPECT_EQ(recorded, GetParam().recorded);
  const std::vector<uint8_t>& after = graphics_adapter().pages[0];
  int width = graphics_adapter().width;
  for (size_t at = 0; at < after.size(); ++at) {
    if (after[at] == before[at]) continue;
    int x = static_cast<int>(at) % width, y = static_cast<int>(at) / width;
    bool inside = false;
    for (const PixelBox& box : recorded) inside = inside || box.contains({x, y, 1, 1});
    ASSERT_TRUE(inside) << x << "," << y;
  }
}

void fill_square(int left, int top, int right, int bottom) {
  const int corners[] = {left, top, right, top, right, bottom, left, bottom};
  setfillstyle(SOLID_FILL, 2);
  setcolor(2);
  fillpoly(4, corners);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, DrawnBoxesTest,
    ::testing::Values(
        DrawingCase{"FilledCell", false, [] { fill_square(30, 60, 32, 62); }, {{30, 60, 3, 3}}},
        DrawingCase{"Rectangle",
                    false,
                    [] {
                      setcolor(15);
                      rectangle(32, 62, 30, 60);
                    },
                    {{30, 60, 3, 3}}},
        DrawingCase{"TextAtAPixel",
                    false,
                    [] {
                      setcolor(15);
                      outtextxy(500, 30, "Mode:");
                    },
                    {{500, 30, 40, 8}}},
        DrawingCase{"PartlyOffThePage",
                    false,
                    [] { fill_square(630, 470, 649, 489); },
                    {{630, 470, 10, 10}}},
        DrawingCase{"ClearedScreen", false, [] { cleardevice(); }, {{0, 0, 640, 480}}},
        DrawingCase{"Pixel", true, [] { ega::pset(10, 5, 14); }, {{10, 5, 1, 1}}},
        DrawingCase{"Line", true, [] { ega::line(301, 151, 0, 151, 14); }, {{0, 151, 302, 1}}},
        DrawingCase{
            "TextOnTheGrid", true, [] { ega::print_at(4, 10, "Q = Quit"); }, {{72, 42, 64, 14}}},
        DrawingCase{"TwoPlaces",
                    true,
                    [] {
                      ega::pset(10, 5, 14);
                      ega::print_at(20, 40, "X");
                    },
                    {{10, 5, 1, 1}, {312, 266, 8, 14}}}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace

#include "graphics_adapter.h"

#include "pc_colors.h"
#include "presenter.h"

namespace platform {

namespace {

struct ModeGeometry {
  int width;
  int height;
  int pages;
};

ModeGeometry geometry(VideoMode mode) {
  switch (mode) {
    case VideoMode::vga_640x480:
      return {640, 480, 1};
    case VideoMode::ega_640x350:
      return {640, 350, 2};
    case VideoMode::text:
      break;
  }
  return {0, 0, 0};
}

}  // namespace

const std::array<Rgb, 16>& standard_colours() {
  static const std::array<Rgb, 16> colours = [] {
    std::array<Rgb, 16> result{};
    for (int colour = 0; colour < 16; ++colour) result[colour] = pc_color_rgb(colour);
    return result;
  }();
  return colours;
}

Rgb GraphicsAdapter::visual_rgb(int x, int y) const {
  uint8_t colour = visual_pixels()[y * width + x];
  return standard_colours()[colour == 0 ? background : colour];
}

GraphicsAdapter& graphics_adapter() {
  static GraphicsAdapter adapter;
  return adapter;
}

void set_video_mode(VideoMode mode) {
  GraphicsAdapter& adapter = graphics_adapter();
  ModeGeometry shape = geometry(mode);
  adapter.mode = mode;
  adapter.width = shape.width;
  adapter.height = shape.height;
  // Setting a mode reloads the default palette, as the BIOS does.
  adapter.background = 0;
  adapter.pages.assign(shape.pages, std::vector<uint8_t>(size_t(shape.width) * shape.height, 0));
  adapter.active_page = 0;
  adapter.visual_page = 0;
  ++adapter.generation;
  presenter().video_mode_changed(adapter);
}

void graphics_changed() {
  ++graphics_adapter().generation;
  presenter().screen_changed(text_screen());
}

bool graphics_available() { return presenter().can_show_graphics(); }

}  // namespace platform

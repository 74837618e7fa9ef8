#include "pc/graphics_adapter.h"

#include <cstddef>

#include "pc/pc_palette.h"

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

void GraphicsAdapter::set_mode(VideoMode new_mode) {
  ModeGeometry shape = geometry(new_mode);
  mode = new_mode;
  width = shape.width;
  height = shape.height;
  // Setting a mode reloads the default palette, as the BIOS does.
  background = 0;
  pages.assign(shape.pages, std::vector<uint8_t>(std::size_t(shape.width) * shape.height, 0));
  damage.assign(shape.pages, PageDamage{});
  active_page = 0;
  visual_page = 0;
  ++generation;
}

Rgb GraphicsAdapter::visual_rgb(int x, int y) const {
  uint8_t colour = visual_pixels()[y * width + x];
  return standard_colours()[colour == 0 ? background : colour];
}

GraphicsAdapter& graphics_adapter() {
  static GraphicsAdapter adapter;
  return adapter;
}

}  // namespace platform

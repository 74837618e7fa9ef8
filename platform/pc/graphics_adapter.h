// The PC's graphics adapter: framebuffers of 4-bit colour numbers in the
// 640 x 480 VGA mode (one page) or the 640 x 350 EGA mode (two pages, the
// page drawn on and the page shown chosen independently). It knows nothing
// of windows or terminals; presenters read it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "pc/page_damage.h"
#include "pc/pixel_box.h"
#include "pc/rgb.h"

namespace platform {

enum class VideoMode : uint8_t { text, vga_640x480, ega_640x350 };

struct GraphicsAdapter {
  VideoMode mode = VideoMode::text;
  int width = 0;
  int height = 0;
  // One buffer per page, width * height colour numbers 0-15, row after row.
  std::vector<std::vector<uint8_t>> pages;
  int active_page = 0;  // drawn on
  int visual_page = 0;  // shown
  // The standard colour that colour number 0 shows as, on every page.
  uint8_t background = 0;
  // Counts every change, so a presenter can tell whether to draw again.
  uint64_t generation = 0;
  // Per page, where it was drawn on since the page was last shown. A change
  // that records nothing here (a new background colour, another page shown)
  // is one to the whole picture.
  std::vector<PageDamage> damage;

  // Switches to a mode (pages cleared to 0, page 0 drawn on and shown) or
  // back to text.
  void set_mode(VideoMode new_mode);

  uint8_t* active_pixels() { return pages[active_page].data(); }
  // Records that the box of the drawing page was drawn on; the part off the
  // page is dropped.
  void mark_drawn(const PixelBox& box) {
    bool on_page = box.left >= 0 && box.top >= 0 && box.right() <= width && box.bottom() <= height;
    damage[active_page].add(on_page ? box : intersected(box, {0, 0, width, height}));
  }
  // What was drawn on the page on view since this was last asked.
  std::vector<PixelBox> take_visual_damage() { return damage[visual_page].take(); }
  const uint8_t* visual_pixels() const { return pages[visual_page].data(); }
  // What a pixel of the page on view looks like.
  Rgb visual_rgb(int x, int y) const;
};

GraphicsAdapter& graphics_adapter();

}  // namespace platform

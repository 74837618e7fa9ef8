// The PC's graphics adapter: framebuffers of 4-bit colour numbers in the
// 640 x 480 VGA mode (one page) or the 640 x 350 EGA mode (two pages, the
// page drawn on and the page shown chosen independently). It knows nothing
// of windows or terminals; presenters read it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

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

  // Switches to a mode (pages cleared to 0, page 0 drawn on and shown) or
  // back to text.
  void set_mode(VideoMode new_mode);

  uint8_t* active_pixels() { return pages[active_page].data(); }
  const uint8_t* visual_pixels() const { return pages[visual_page].data(); }
  // What a pixel of the page on view looks like.
  Rgb visual_rgb(int x, int y) const;
};

GraphicsAdapter& graphics_adapter();

}  // namespace platform

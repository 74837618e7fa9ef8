// The texts on a graphics page, found again in its pixels: runs of glyphs of
// the PC font the mode writes with, each in one colour on background (colour
// 0). A terminal picture too coarse for 8-pixel letters writes them as
// characters instead, so they stay readable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/graphics_adapter.h"

namespace platform {

struct PageText {
  int x = 0, y = 0;    // the top-left pixel of the first glyph
  uint8_t colour = 0;  // 1-15
  std::string codes;   // code page 437, spaces between words included
  friend bool operator==(const PageText&, const PageText&) = default;
};

// The glyph height of the mode's text: 8 (BGI text in VGA), 14 (EGA text).
int page_glyph_height(VideoMode mode);

// The texts on the page on view, top to bottom, left to right. EGA text
// stands on the 8 x 14 character grid; BGI text anywhere.
std::vector<PageText> find_page_texts(const GraphicsAdapter& adapter);

}  // namespace platform

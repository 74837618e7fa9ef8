// The texts on a graphics page, found again in its pixels: runs of glyphs of
// the PC font the mode writes with, each in one colour on background (colour
// 0). A terminal picture too coarse for 8-pixel letters writes them as
// characters instead, so they stay readable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pc/graphics_adapter.h"
#include "pc/pixel_box.h"

namespace platform {

struct PageText {
  int x = 0, y = 0;    // the top-left pixel of the first glyph
  uint8_t colour = 0;  // 1-15
  std::string codes;   // code page 437, spaces between words included
  friend bool operator==(const PageText&, const PageText&) = default;
};

// One glyph found on the page: its window of 8 pixels by the glyph height.
struct PageGlyph {
  int x = 0, y = 0;
  uint8_t code = 0, colour = 0;
  int pixels = 0;  // set in the glyph
  friend bool operator==(const PageGlyph&, const PageGlyph&) = default;
};

constexpr int kPageGlyphWidth = 8;

// The glyph height of the mode's text: 8 (BGI text in VGA), 14 (EGA text).
int page_glyph_height(VideoMode mode);

// Every glyph of the page on view whose top-left pixel lies in the area,
// overlapping ones included. EGA text stands on the 8 x 14 character grid;
// BGI text anywhere.
std::vector<PageGlyph> find_page_glyphs(const GraphicsAdapter& adapter, const PixelBox& area);

// Part of a glyph can pass for another (the upper dot of ":" for "."): where
// two overlap, the one with more pixels is kept.
std::vector<PageGlyph> without_overlaps(std::vector<PageGlyph> glyphs, int glyph_height);

// The glyphs joined into texts, top to bottom, left to right.
std::vector<PageText> texts_of(std::vector<PageGlyph> glyphs);

}  // namespace platform

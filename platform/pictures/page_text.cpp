#include "pictures/page_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "pc/pc_fonts.h"
#include "pictures/pixel_words.h"

namespace platform {

namespace {

constexpr int kGlyphWidth = kPageGlyphWidth;
// Only printable ASCII is looked for: block and line glyphs would be found
// in every patch of map cells.
constexpr int kFirstCode = '!';
constexpr int kLastCode = '~';
// Glyphs this far apart (in glyph widths) belong to one text, with spaces.
constexpr int kMostSpaces = 3;

// A glyph's pixel rows packed into one number, the top row highest.
using GlyphBits = uint64_t;

const uint8_t* glyph_rows(int height, int code) {
  return height == 8 ? kFont8x8[code] : kFont8x14[code];
}

// The glyphs by their bits (14 rows are folded into one number; a found
// glyph is checked against its rows), and the pixel rows any glyph has at
// each of its rows, so most windows are given up after a row or two.
struct FontIndex {
  std::unordered_map<GlyphBits, uint8_t> glyphs;
  std::array<std::bitset<256>, 14> rows_seen;
};

const FontIndex& font_index(int height) {
  static const auto build = [](int rows) {
    FontIndex index;
    for (int code = kFirstCode; code <= kLastCode; ++code) {
      GlyphBits bits = 0;
      for (int row = 0; row < rows; ++row) {
        bits = bits * 131 + glyph_rows(rows, code)[row];
        index.rows_seen[static_cast<size_t>(row)].set(glyph_rows(rows, code)[row]);
      }
      index.glyphs.emplace(bits, static_cast<uint8_t>(code));
    }
    return index;
  };
  static const FontIndex eight = build(8);
  static const FontIndex fourteen = build(14);
  return height == 8 ? eight : fourteen;
}

// For every pixel of an area, the bits of the drawn (not colour 0) pixels of
// the eight from it to the right, the leftmost in the top bit: a window's
// rows are then read in eight steps instead of 64.
struct WindowBits {
  PixelBox area;
  std::vector<uint8_t> bits;
  uint8_t at(int x, int y) const { return *row(x, y); }
  const uint8_t* row(int x, int y) const {
    return bits.data() + static_cast<size_t>(y - area.top) * area.width + (x - area.left);
  }
};

WindowBits window_bits(const GraphicsAdapter& adapter, const PixelBox& area) {
  WindowBits windows{area, std::vector<uint8_t>(static_cast<size_t>(area.width) * area.height)};
  const uint8_t* pixels = adapter.visual_pixels();
  int end = std::min(area.right() + kGlyphWidth - 1, adapter.width);
  const auto width = static_cast<size_t>(area.width);
  const auto seen = static_cast<size_t>(end - area.left);
  // A row's drawn pixels as bytes of one, nothing right of the page. The
  // eight bytes from a pixel, read as one little-endian number, become its
  // window in one multiplication: byte k lands alone in bit 63 - k.
  static_assert(kGlyphWidth == 8, "a window is the eight bytes of one number");
  constexpr uint64_t kGather = 0x8040201008040201u;
  std::vector<uint8_t> drawn(width + kGlyphWidth - 1, 0);
  for (int y = area.top; y < area.bottom(); ++y) {
    const uint8_t* row = pixels + static_cast<size_t>(y) * adapter.width + area.left;
    size_t at = 0;
    for (; at + sizeof(uint64_t) <= seen; at += sizeof(uint64_t)) {
      store_eight(drawn.data() + at, nonzero_bytes(eight_pixels(row + at) & kLowNibbles));
    }
    for (; at < seen; ++at) drawn[at] = (row[at] & 15) != 0;
    uint8_t* out = windows.bits.data() + static_cast<size_t>(y - area.top) * width;
    // Unrolled: the loop's own count and branch were most of its work.
#pragma GCC unroll 8
    for (size_t i = 0; i < width; ++i) {
      out[i] = static_cast<uint8_t>(eight_pixels(drawn.data() + i) * kGather >> 56);
    }
  }
  return windows;
}

// The glyph whose pixels are exactly the window's pixels of one colour on
// colour 0, or 0.
uint8_t glyph_at(const GraphicsAdapter& adapter, const FontIndex& font, const WindowBits& bits,
                 int x, int y, int height, uint8_t& colour) {
  uint8_t rows[14];
  GlyphBits folded = 0;
  uint8_t any = 0;
  for (int row = 0; row < height; ++row) {
    uint8_t mask = bits.at(x, y + row);
    if (!font.rows_seen[static_cast<size_t>(row)].test(mask)) return 0;
    rows[row] = mask;
    any |= mask;
    folded = folded * 131 + mask;
  }
  if (any == 0) return 0;
  auto found = font.glyphs.find(folded);
  if (found == font.glyphs.end()) return 0;
  if (!std::equal(rows, rows + height, glyph_rows(height, found->second))) return 0;
  // A glyph is written in one colour.
  const uint8_t* pixels = adapter.visual_pixels();
  colour = 0;
  for (int row = 0; row < height; ++row) {
    const uint8_t* line = pixels + static_cast<size_t>(y + row) * adapter.width + x;
    for (int column = 0; column < kGlyphWidth; ++column) {
      uint8_t pixel = line[column] & 15;
      if (pixel == 0) continue;
      if (colour == 0) colour = pixel;
      if (pixel != colour) return 0;
    }
  }
  return found->second;
}

}  // namespace

int page_glyph_height(VideoMode mode) { return mode == VideoMode::ega_640x350 ? 14 : 8; }

std::vector<PageGlyph> find_page_glyphs(const GraphicsAdapter& adapter, const PixelBox& area) {
  std::vector<PageGlyph> found;
  if (adapter.mode == VideoMode::text || adapter.pages.empty()) return found;
  int height = page_glyph_height(adapter.mode);
  bool on_grid = adapter.mode == VideoMode::ega_640x350;
  int step_x = on_grid ? kGlyphWidth : 1;
  int step_y = on_grid ? height : 1;
  // Top-left corners of whole windows on the page, on the grid where text
  // keeps to it.
  PixelBox corners =
      intersected(area, {0, 0, adapter.width - kGlyphWidth + 1, adapter.height - height + 1});
  if (corners.empty()) return found;
  int first_x = (corners.left + step_x - 1) / step_x * step_x;
  int first_y = (corners.top + step_y - 1) / step_y * step_y;
  const FontIndex& font = font_index(height);
  WindowBits bits =
      window_bits(adapter, {corners.left, corners.top, corners.width, corners.height + height - 1});
  // How many rows of the window at each corner of the row hold a drawn
  // pixel, moved down a row at a time where text may stand anywhere: an
  // empty window, most of a dark page, is passed over at one look; so is one
  // whose first row no glyph has, most of a map.
  // Counted in bytes, as the bits are, through pointers to whole rows.
  std::vector<uint8_t> drawn_rows(static_cast<size_t>(corners.width));
  uint8_t* counts = drawn_rows.data();
  const auto width = static_cast<size_t>(corners.width);
  const auto first = static_cast<size_t>(first_x - corners.left);
  const std::bitset<256>& first_rows = font.rows_seen[0];
  for (int y = first_y; y < corners.bottom(); y += step_y) {
    if (step_y == 1 && y > first_y) {
      const uint8_t* entering = bits.row(corners.left, y + height - 1);
      const uint8_t* leaving = bits.row(corners.left, y - 1);
      // Eight counts a word: each stays within 0 to the window's height, so
      // no byte carries into or borrows from its neighbour.
      size_t i = 0;
      for (; i + sizeof(uint64_t) <= width; i += sizeof(uint64_t)) {
        store_eight(counts + i, eight_pixels(counts + i) +
                                    nonzero_bytes(eight_pixels(entering + i)) -
                                    nonzero_bytes(eight_pixels(leaving + i)));
      }
      for (; i < width; ++i) {
        counts[i] = static_cast<uint8_t>(counts[i] + (entering[i] != 0) - (leaving[i] != 0));
      }
    } else {
      std::fill(drawn_rows.begin(), drawn_rows.end(), 0);
      for (int row = y; row < y + height; ++row) {
        const uint8_t* windows = bits.row(corners.left, row);
        for (size_t i = first; i < width; i += size_t(step_x))
          counts[i] = static_cast<uint8_t>(counts[i] + (windows[i] != 0));
      }
    }
    const uint8_t* top = bits.row(corners.left, y);
    for (size_t i = first; i < width; i += size_t(step_x)) {
      if (counts[i] == 0 || !first_rows[top[i]]) continue;
      const int x = corners.left + static_cast<int>(i);
      uint8_t colour = 0;
      uint8_t code = glyph_at(adapter, font, bits, x, y, height, colour);
      if (code == 0) continue;
      int pixels = 0;
      for (int row = 0; row < height; ++row) pixels += std::popcount(glyph_rows(height, code)[row]);
      found.push_back({x, y, code, colour, pixels});
    }
  }
  return found;
}

std::vector<PageGlyph> without_overlaps(std::vector<PageGlyph> glyphs, int glyph_height) {
  std::stable_sort(glyphs.begin(), glyphs.end(), [](const PageGlyph& a, const PageGlyph& b) {
    return a.pixels != b.pixels ? a.pixels > b.pixels : a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  std::vector<PageGlyph> taken;
  for (const PageGlyph& glyph : glyphs) {
    bool overlaps = std::any_of(taken.begin(), taken.end(), [&](const PageGlyph& other) {
      return std::abs(other.x - glyph.x) < kGlyphWidth &&
             std::abs(other.y - glyph.y) < glyph_height;
    });
    if (!overlaps) taken.push_back(glyph);
  }
  return taken;
}

std::vector<PageText> texts_of(std::vector<PageGlyph> glyphs) {
  std::sort(glyphs.begin(), glyphs.end(), [](const PageGlyph& a, const PageGlyph& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  std::vector<PageText> texts;
  for (const PageGlyph& glyph : glyphs) {
    PageText* open = texts.empty() ? nullptr : &texts.back();
    int gap = open != nullptr
                  ? glyph.x - (open->x + kGlyphWidth * static_cast<int>(open->codes.size()))
                  : -1;
    if (open != nullptr && open->y == glyph.y && open->colour == glyph.colour && gap >= 0 &&
        gap % kGlyphWidth == 0 && gap / kGlyphWidth <= kMostSpaces) {
      open->codes.append(static_cast<size_t>(gap / kGlyphWidth), ' ');
      open->codes += static_cast<char>(glyph.code);
    } else {
      texts.push_back(
          {glyph.x, glyph.y, glyph.colour, std::string(1, static_cast<char>(glyph.code))});
    }
  }
  return texts;
}

}  // namespace platform

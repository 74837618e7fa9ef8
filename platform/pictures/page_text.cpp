#include "pictures/page_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstdlib>
#include <unordered_map>

#include "pc/pc_fonts.h"

namespace platform {

namespace {

constexpr int kGlyphWidth = 8;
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

// For every pixel, the bits of the drawn (not colour 0) pixels of the eight
// from it to the right, the leftmost in the top bit: a window's rows are
// then read in eight steps instead of 64.
std::vector<uint8_t> drawn_bits(const GraphicsAdapter& adapter) {
  std::vector<uint8_t> bits(static_cast<size_t>(adapter.width) * adapter.height, 0);
  const uint8_t* pixels = adapter.visual_pixels();
  for (int y = 0; y < adapter.height; ++y) {
    size_t row = static_cast<size_t>(y) * adapter.width;
    unsigned window = 0;
    for (int x = adapter.width - 1; x >= 0; --x) {
      window = (window >> 1) | ((pixels[row + x] & 15) != 0 ? 0x80u : 0u);
      bits[row + x] = static_cast<uint8_t>(window);
    }
  }
  return bits;
}

// The glyph whose pixels are exactly the window's pixels of one colour on
// colour 0, or 0.
uint8_t glyph_at(const GraphicsAdapter& adapter, const std::vector<uint8_t>& bits, int x, int y,
                 int height, uint8_t& colour) {
  const FontIndex& font = font_index(height);
  uint8_t rows[14];
  GlyphBits folded = 0;
  uint8_t any = 0;
  for (int row = 0; row < height; ++row) {
    uint8_t mask = bits[static_cast<size_t>(y + row) * adapter.width + x];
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

std::vector<PageText> find_page_texts(const GraphicsAdapter& adapter) {
  std::vector<PageText> texts;
  if (adapter.mode == VideoMode::text || adapter.pages.empty()) return texts;
  int height = page_glyph_height(adapter.mode);
  bool on_grid = adapter.mode == VideoMode::ega_640x350;
  int step_x = on_grid ? kGlyphWidth : 1;
  int step_y = on_grid ? height : 1;
  std::vector<uint8_t> bits = drawn_bits(adapter);
  struct Found {
    int x, y;
    uint8_t code, colour;
    int pixels;
  };
  std::vector<Found> found;
  for (int y = 0; y + height <= adapter.height; y += step_y) {
    for (int x = 0; x + kGlyphWidth <= adapter.width; x += step_x) {
      uint8_t colour = 0;
      uint8_t code = glyph_at(adapter, bits, x, y, height, colour);
      if (code == 0) continue;
      int pixels = 0;
      for (int row = 0; row < height; ++row) pixels += std::popcount(glyph_rows(height, code)[row]);
      found.push_back({x, y, code, colour, pixels});
    }
  }
  // Part of a glyph can pass for another (the upper dot of ":" for "."):
  // where two overlap, the one with more pixels is taken.
  std::stable_sort(found.begin(), found.end(),
                   [](const Found& a, const Found& b) { return a.pixels > b.pixels; });
  std::vector<Found> taken;
  for (const Found& glyph : found) {
    bool overlaps = std::any_of(taken.begin(), taken.end(), [&](const Found& other) {
      return std::abs(other.x - glyph.x) < kGlyphWidth && std::abs(other.y - glyph.y) < height;
    });
    if (!overlaps) taken.push_back(glyph);
  }
  std::sort(taken.begin(), taken.end(),
            [](const Found& a, const Found& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  for (const Found& glyph : taken) {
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

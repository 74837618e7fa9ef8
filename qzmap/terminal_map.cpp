#include "qzmap/terminal_map.h"

#include "pc/cp437.h"
#include "qzmap/half_blocks.h"
#include "qzmap/shrunk_map.h"
#include "qzmap/terrains.h"

namespace qzmap {

namespace {

constexpr char kReset[] = "\x1b[0m";
constexpr int kDefaultBackground = -1;  // the terminal's own, below an odd last square
constexpr int kUnknown = -2;            // no colour set since the line began

std::string colour_change(int foreground, int background, platform::Palette palette) {
  const std::string back = background == kDefaultBackground
                               ? "49"
                               : platform::background_parameters(background, palette);
  return "\x1b[" + platform::foreground_parameters(foreground, palette) + ";" + back + "m";
}

std::string half_block_lines(const ShrunkMap& shrunk, platform::Palette palette) {
  const std::string upper_half(platform::cp437_to_utf8(kUpperHalfBlock));
  std::string text;
  for (int y = 0; y < shrunk.height; y += 2) {
    int foreground = kUnknown;
    int background = kUnknown;
    for (int x = 0; x < shrunk.width; ++x) {
      const int upper = shrunk.at(x, y);
      const int lower = y + 1 < shrunk.height ? shrunk.at(x, y + 1) : kDefaultBackground;
      if (upper != foreground || lower != background) {
        text += colour_change(upper, lower, palette);
        foreground = upper;
        background = lower;
      }
      text += upper_half;
    }
    text += kReset;
    text += '\n';
  }
  return text;
}

std::string background_lines(const ShrunkMap& shrunk, platform::Palette palette) {
  std::string text;
  for (int y = 0; y < shrunk.height; ++y) {
    int background = kUnknown;
    for (int x = 0; x < shrunk.width; ++x) {
      if (shrunk.at(x, y) != background) {
        background = shrunk.at(x, y);
        text += "\x1b[" + platform::background_parameters(background, palette) + "m";
      }
      text += ' ';
    }
    text += kReset;
    text += '\n';
  }
  return text;
}

}  // namespace

std::string terminal_map(const grid::TerrainGrid& map, int side, platform::Palette palette,
                         bool utf8) {
  const ShrunkMap shrunk = shrink_map(map, side);
  return utf8 ? half_block_lines(shrunk, palette) : background_lines(shrunk, palette);
}

std::string terminal_legend(int columns, platform::Palette palette, bool utf8) {
  std::string legend;
  int width = 0;
  for (const Terrain& terrain : known_terrains()) {
    if (terrain.code == grid::kNone) continue;  // painted as water
    const std::string name = terrain.name;
    const int piece_width = (width == 0 ? 0 : 2) + 2 + static_cast<int>(name.size());
    if (width + piece_width > columns) break;
    if (width != 0) legend += "  ";
    if (utf8) {
      legend += "\x1b[" + platform::foreground_parameters(terrain.picture_colour, palette) + "m";
      legend += platform::cp437_to_utf8(kFullBlock);
    } else {
      legend += "\x1b[" + platform::background_parameters(terrain.picture_colour, palette) + "m ";
    }
    legend += kReset;
    legend += " ";
    legend += name;
    width += piece_width;
  }
  return legend + "\n";
}

}  // namespace qzmap

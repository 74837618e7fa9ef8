#include "pictures/terminal_picture.h"

#include <algorithm>
#include <string_view>

#include "ansi/sgr_colors.h"
#include "pictures/half_block_picture.h"
#include "pictures/kitty_picture.h"
#include "pictures/sixel_picture.h"

namespace platform {

std::unique_ptr<TerminalPicture> make_terminal_picture(TerminalGraphics kind, ColourDepth depth,
                                                       bool background_erase) {
  switch (kind) {
    case TerminalGraphics::kitty:
      return std::make_unique<KittyPicture>();
    case TerminalGraphics::sixel:
      return std::make_unique<SixelPicture>();
    case TerminalGraphics::half_blocks:
      break;
  }
  return std::make_unique<HalfBlockPicture>(depth, background_erase);
}

ColourDepth colour_depth_from_settings(const char* colorterm, const char* palette) {
  std::string_view chosen = palette != nullptr ? palette : "";
  if (chosen == "ansi") return ColourDepth::ansi16;
  if (chosen == "exact" || has_24bit_colour(colorterm)) return ColourDepth::direct24;
  return ColourDepth::indexed256;
}

std::string small_terminal_picture_notice(TerminalSize size, TerminalSize needed) {
  // Never smaller than it is in either direction: that would show less.
  int columns = std::max(needed.columns, size.columns);
  int rows = std::max(needed.rows, size.rows);
  return "Terminal is " + std::to_string(size.columns) + "x" + std::to_string(size.rows) +
         ": enlarge it to " + std::to_string(columns) + "x" + std::to_string(rows) + ".";
}

}  // namespace platform

#include "qzmap/ans_screen.h"

#include <algorithm>

#include "ansi/sgr_colors.h"
#include "pc/colour_numbers.h"
#include "qzmap/half_blocks.h"
#include "qzmap/sauce_record.h"
#include "qzmap/shrunk_map.h"

namespace qzmap {

namespace {

constexpr char kReset[] = "\x1b[0m";

// The colours as ANSI.SYS sets them: bold for a bright foreground, blink for
// a bright background (shown bright under the record's iCE colour flag).
std::string bbs_colours(int foreground, int background) {
  std::string sequence = "\x1b[0;";
  if (is_bright(foreground)) sequence += "1;";
  if (is_bright(background)) sequence += "5;";
  sequence += std::to_string(30 + platform::ansi_color_index(foreground)) + ";" +
              std::to_string(40 + platform::ansi_color_index(background)) + "m";
  return sequence;
}

}  // namespace

std::string ans_screen(const grid::TerrainGrid& map, int columns, std::optional<int> most_lines,
                       SauceFields sauce) {
  int side = side_for_columns(columns);
  // Two squares a line; beyond the map's own height a limit changes nothing.
  if (most_lines)
    side = std::max(side, side_for_columns(2 * std::min(*most_lines, grid::kMapRows)));
  const ShrunkMap shrunk = shrink_map(map, side);
  const int lines = (shrunk.height + 1) / 2;
  std::string screen;
  for (int line = 0; line < lines; ++line) {
    int foreground = -1;
    int background = -1;
    for (int x = 0; x < shrunk.width; ++x) {
      const int upper = shrunk.at(x, 2 * line);
      // Below an odd last square there is nothing: a black lower half.
      const int lower =
          2 * line + 1 < shrunk.height ? shrunk.at(x, 2 * line + 1) : platform::colours::kBlack;
      const HalfBlockCell cell = half_block_cell(upper, lower);
      if (cell.foreground != foreground || cell.background != background) {
        screen += bbs_colours(cell.foreground, cell.background);
        foreground = cell.foreground;
        background = cell.background;
      }
      screen += static_cast<char>(cell.glyph);
    }
    screen += kReset;
    // A line as wide as the screen wraps by itself: a line break after it
    // would leave an empty line in the viewers that wrap at once, as ANSI.SYS
    // and ansilove do.
    if (shrunk.width < columns) screen += "\r\n";
  }
  sauce.file_size = screen.size();
  sauce.columns = columns;
  sauce.lines = lines;
  return screen + sauce_record(sauce);
}

}  // namespace qzmap

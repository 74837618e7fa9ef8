#include "dos/ega_screen.h"

#include <algorithm>

#include "dos/machine.h"
#include "dos/video_mode.h"
#include "pc/graphics_adapter.h"
#include "pc/pc_fonts.h"
#include "pc/raster.h"

namespace ega {

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;

uint8_t& text_colour() { return platform::dos_state().ega_text_colour; }

uint8_t colour_number(int colour) { return uint8_t(colour & 15); }

bool valid_page(int page) {
  return page >= 0 && page < int(platform::graphics_adapter().pages.size());
}

}  // namespace

void screen_mode() {
  platform::set_video_mode(platform::VideoMode::ega_640x350);
  text_colour() = 15;
}

// A page the mode does not have leaves both choices as they were.
void set_pages(int active_page, int visual_page) {
  if (!valid_page(active_page) || !valid_page(visual_page)) return;
  auto& adapter = platform::graphics_adapter();
  adapter.active_page = active_page;
  adapter.visual_page = visual_page;
  platform::graphics_changed();
}

void set_colours(int foreground, int background) {
  text_colour() = colour_number(foreground);
  platform::graphics_adapter().background = colour_number(background);
  platform::graphics_changed();
}

// Colour 0 is what shows as the background, whatever the background is.
void clear_page() {
  auto& adapter = platform::graphics_adapter();
  if (adapter.mode == platform::VideoMode::text) return;
  std::vector<uint8_t>& page = adapter.pages[adapter.active_page];
  std::fill(page.begin(), page.end(), 0);
  adapter.mark_drawn({0, 0, adapter.width, adapter.height});
  platform::graphics_changed();
}

void pset(int x, int y, int colour) {
  platform::plot(platform::graphics_adapter(), x, y, colour_number(colour));
  platform::graphics_adapter().mark_drawn({x, y, 1, 1});
  platform::graphics_changed();
}

void line(int x1, int y1, int x2, int y2, int colour) {
  platform::draw_line(platform::graphics_adapter(), x1, y1, x2, y2, colour_number(colour));
  platform::graphics_adapter().mark_drawn(platform::box_around(x1, y1, x2, y2));
  platform::graphics_changed();
}

// As BIOS text in a graphics mode: the whole character cell is written, the
// glyph in the text colour on colour 0.
void print_at(int row, int column, std::string_view text) {
  int x = (column - 1) * kCellWidth;
  int y = (row - 1) * kCellHeight;
  for (unsigned char code : text) {
    platform::draw_glyph(platform::graphics_adapter(), x, y, platform::kFont8x14[code], kCellHeight,
                         text_colour(), 0);
    x += kCellWidth;
  }
  platform::graphics_adapter().mark_drawn(
      {(column - 1) * kCellWidth, y, x - (column - 1) * kCellWidth, kCellHeight});
  platform::graphics_changed();
}

void text_mode() { platform::set_video_mode(platform::VideoMode::text); }

}  // namespace ega

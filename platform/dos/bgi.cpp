#include "dos/bgi.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "dos/machine.h"
#include "dos/video_mode.h"
#include "pc/graphics_adapter.h"
#include "pc/pc_fonts.h"
#include "pc/raster.h"

using platform::graphics_adapter;
using platform::graphics_changed;

const int EGAVGA_driver = VGA;

namespace {

platform::BgiSettings& settings() { return platform::dos_state().bgi; }

uint8_t colour_number(int colour) { return uint8_t(colour & 15); }

void start_vga_mode() {
  platform::set_video_mode(platform::VideoMode::vga_640x480);
  settings() = platform::BgiSettings{};
}

// Even-odd scan conversion sampled at pixel centres; each edge covers the rows
// from its upper end up to, not including, its lower end, so a vertex shared
// by two edges is counted once. Boundary pixels the sampling misses are
// covered by the outline drawn afterwards.
void fill_interior(int numpoints, const int* points, uint8_t colour) {
  auto& adapter = graphics_adapter();
  int top = points[1];
  int bottom = points[1];
  for (int i = 1; i < numpoints; ++i) {
    top = std::min(top, points[2 * i + 1]);
    bottom = std::max(bottom, points[2 * i + 1]);
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, adapter.height - 1);
  static std::vector<double> crossings;
  for (int y = top; y <= bottom; ++y) {
    crossings.clear();
    for (int i = 0; i < numpoints; ++i) {
      int j = (i + 1) % numpoints;
      int xa = points[2 * i], ya = points[2 * i + 1];
      int xb = points[2 * j], yb = points[2 * j + 1];
      if (ya == yb || y < std::min(ya, yb) || y >= std::max(ya, yb)) continue;
      crossings.push_back(xa + double(y - ya) * (xb - xa) / (yb - ya));
    }
    std::sort(crossings.begin(), crossings.end());
    for (size_t k = 0; k + 1 < crossings.size(); k += 2) {
      int from = int(std::ceil(crossings[k]));
      int to = int(std::floor(crossings[k + 1]));
      if (from <= to) platform::draw_span(adapter, y, from, to, colour);
    }
  }
}

// The corners of a rectangle with sides along the axes, in either order of
// turning, as the map view hands its cells over.
bool is_upright_rectangle(int numpoints, const int* p) {
  if (numpoints != 4) return false;
  bool across_first = p[1] == p[3] && p[2] == p[4] && p[5] == p[7] && p[6] == p[0];
  bool down_first = p[0] == p[2] && p[3] == p[5] && p[4] == p[6] && p[7] == p[1];
  return across_first || down_first;
}

// The same pixels as the scan conversion and outline give, drawn row by row:
// the map view fills 22500 such cells at a time.
void fill_upright_rectangle(const int* p, uint8_t fill, uint8_t outline) {
  auto& adapter = graphics_adapter();
  int left = std::min(p[0], p[4]), right = std::max(p[0], p[4]);
  int top = std::min(p[1], p[5]), bottom = std::max(p[1], p[5]);
  platform::draw_span(adapter, top, left, right, outline);
  int first_row = std::max(top + 1, 0);
  int last_row = std::min(bottom - 1, adapter.height - 1);
  for (int y = first_row; y <= last_row; ++y) {
    platform::plot(adapter, left, y, outline);
    if (right - left >= 2) platform::draw_span(adapter, y, left + 1, right - 1, fill);
    platform::plot(adapter, right, y, outline);
  }
  platform::draw_span(adapter, bottom, left, right, outline);
  adapter.mark_drawn({left, top, right - left + 1, bottom - top + 1});
}

void mark_polygon(int numpoints, const int* points) {
  int left = points[0], right = left, top = points[1], bottom = top;
  for (int i = 1; i < numpoints; ++i) {
    left = std::min(left, points[2 * i]);
    right = std::max(right, points[2 * i]);
    top = std::min(top, points[2 * i + 1]);
    bottom = std::max(bottom, points[2 * i + 1]);
  }
  graphics_adapter().mark_drawn(platform::box_around(left, top, right, bottom));
}

void draw_outline(int numpoints, const int* points, uint8_t colour) {
  for (int i = 0; i < numpoints; ++i) {
    int j = (i + 1) % numpoints;
    platform::draw_line(graphics_adapter(), points[2 * i], points[2 * i + 1], points[2 * j],
                        points[2 * j + 1], colour);
  }
}

}  // namespace

int registerbgidriver(const int& driver) { return driver; }

void detectgraph(int* graphdriver, int* graphmode) {
  *graphdriver = VGA;
  *graphmode = VGAHI;
}

void initgraph(int*, int*, const char*) { start_vga_mode(); }

// The VGA driver offers one mode here, 640 x 480 in 16 colours; other mode
// numbers leave the screen as it is.
void setgraphmode(int mode) {
  if (mode == VGAHI) start_vga_mode();
}

void setbkcolor(int colour) {
  graphics_adapter().background = colour_number(colour);
  graphics_changed();
}

void setcolor(int colour) { settings().colour = colour_number(colour); }

void setfillstyle(int pattern, int colour) {
  settings().fill_pattern = pattern;
  settings().fill_colour = colour_number(colour);
}

void fillpoly(int numpoints, const int* polypoints) {
  if (numpoints < 2) return;
  const platform::BgiSettings& now = settings();
  uint8_t fill = now.fill_pattern == EMPTY_FILL ? 0 : now.fill_colour;
  if (is_upright_rectangle(numpoints, polypoints)) {
    fill_upright_rectangle(polypoints, fill, now.colour);
  } else {
    fill_interior(numpoints, polypoints, fill);
    draw_outline(numpoints, polypoints, now.colour);
    mark_polygon(numpoints, polypoints);
  }
  graphics_changed();
}

void rectangle(int left, int top, int right, int bottom) {
  const int corners[] = {left, top, right, top, right, bottom, left, bottom};
  draw_outline(4, corners, settings().colour);
  graphics_adapter().mark_drawn(platform::box_around(left, top, right, bottom));
  graphics_changed();
}

void outtextxy(int x, int y, const char* text) {
  int i = 0;
  for (; text[i] != '\0'; ++i) {
    platform::draw_glyph(graphics_adapter(), x + 8 * i, y,
                         platform::kFont8x8[static_cast<unsigned char>(text[i])], 8,
                         settings().colour, std::nullopt);
  }
  graphics_adapter().mark_drawn({x, y, 8 * i, 8});
  graphics_changed();
}

void cleardevice() {
  auto& adapter = graphics_adapter();
  if (adapter.mode == platform::VideoMode::text) return;
  std::vector<uint8_t>& page = adapter.pages[adapter.active_page];
  std::fill(page.begin(), page.end(), 0);
  adapter.mark_drawn({0, 0, adapter.width, adapter.height});
  graphics_changed();
}

void closegraph() { platform::set_video_mode(platform::VideoMode::text); }

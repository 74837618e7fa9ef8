// F12's screenshots of two screens of qzmapgen, written into the current
// directory as QZSHOT00.PNG (the status screen after a world is generated
// from a fixed seed) and QZSHOT01.PNG (that world in the VGA view), for
// bench/png_size.sh to set beside optipng.
#include <cstdio>

#include "dos/bgi.h"
#include "dos/screenshot.h"
#include "mapgen/generator.h"
#include "mapgen/globals.h"
#include "mapgen/status_screen.h"
#include "mapgen/vga_view.h"
#include "session/headless_presenter.h"

int main() {
  platform::use_headless_display();
  mapgen::draw_title_frame();
  mapgen::qz = {};
  mapgen::qz.random_state = 1;
  mapgen::gener_map();
  if (!platform::save_screenshot()) return 1;
  int graphdriver = VGA;
  int graphmode = VGAHI;
  initgraph(&graphdriver, &graphmode, "");
  mapgen::draw_whole_grid();
  const bool saved = platform::save_screenshot().has_value();
  closegraph();
  if (!saved) std::fputs("cannot save a screenshot here\n", stderr);
  return saved ? 0 : 1;
}

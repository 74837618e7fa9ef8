#include "mapgen/qzmapgen.h"

#include <cctype>
#include <cstdio>

#include "dos/bgi.h"
#include "dos/console.h"
#include "dos/display.h"
#include "dos/file_replacement.h"
#include "dos/keyboard.h"
#include "dos/video_mode.h"
#include "grid/map_file.h"
#include "grid/unsaved_map.h"
#include "mapgen/ansi_editor.h"
#include "mapgen/generator.h"
#include "mapgen/globals.h"
#include "mapgen/random.h"
#include "mapgen/screen_text.h"
#include "mapgen/status_screen.h"
#include "mapgen/switches.h"
#include "mapgen/unread_map.h"
#include "mapgen/vga_editor.h"
#include "pc/graphics_adapter.h"

namespace mapgen {

namespace {

constexpr int kFailed = 1;

// A refusal is told on standard error once the terminal is given back, so
// it reads as an ordinary line under the shell prompt.
void refuse(const char* reason) {
  platform::finish_display();
  std::fputs(reason, stderr);
}

bool generates_and_saves_only() { return qz.generate && qz.auto_save; }

// Without a terminal (from cron) the status screen goes to standard output,
// which a crontab line often throws away; a failed save is also told on
// standard error, under the screen, so it is still seen.
void tell_unattended_failure(const platform::ReplaceResult& result) {
  if (platform::display_is_interactive()) return;
  platform::finish_display();
  std::fprintf(stderr, "QZMAPGEN could not save MAPFILE.GEN: %s.\n", result.reason.c_str());
}

// Asked before anything is drawn, so a run that cannot show its picture
// changes no file.
bool refuse_without_graphics() {
  if (qz.vid_typ != 'V' || generates_and_saves_only() || platform::graphics_available()) {
    return false;
  }
  refuse(
      "QZMAPGEN cannot show graphics here: no desktop display and no terminal. Run it in a "
      "terminal or on a desktop, or leave out V.\n");
  return true;
}

bool refuse_without_terminal() {
  if (generates_and_saves_only() || platform::display_is_interactive()) return false;
  refuse(
      "QZMAPGEN needs a terminal to show the map; run it in a terminal, or use G A to generate "
      "and save without a view.\n");
  return true;
}

// Asks again after a failed save, so the work is not lost to a full disk
// or a permission the sysop can mend. The status is 1 when the sysop gave up
// after a failure: the map asked for was not written.
int offer_to_save() {
  bool failed = false;
  for (;;) {
    textcolor(kLightGreen);
    cprintf("\n\r\n   Save map? ");
    if (std::toupper(getche()) != 'Y' || !text_replace_allowed()) return failed ? kFailed : 0;
    if (grid::save_map(qz.map)) return 0;
    failed = true;
  }
}

}  // namespace

int qzmapgen_main(int argc, const char* const* argv) {
  parse_switches(argc, argv);
  if (qz.invalid_sw != 0) {
    print_usage();
    return 0;
  }
  if (refuse_without_graphics() || refuse_without_terminal()) return kFailed;

  // A hang-up or shutdown before the map is saved writes its recovery copy.
  grid::keep_unsaved_map(grid::kMapfileGen, qz.map, &qz.saved);
  draw_title_frame();
  randomize();
  if (qz.load && grid::load_map(qz.map) == grid::MapRead::Outcome::unreadable) {
    qz.map_unread = 1;
    hold_load_message();
  }
  if (qz.generate) gener_map();
  if (qz.auto_save) {
    const platform::ReplaceResult saved = grid::save_map(qz.map);
    _setcursortype(kNormalCursor);
    if (saved.ok()) return 0;
    tell_unattended_failure(saved);
    return kFailed;
  }

  disp_map();
  _setcursortype(kNormalCursor);
  if (qz.edit && qz.vid_typ == 'V') {
    vga_edit();
    cleardevice();
    closegraph();
  } else if (qz.edit) {
    ansi_edit();
  }
  clrscr();
  return qz.saved == 0 ? offer_to_save() : 0;
}

}  // namespace mapgen

#include "mapgen/unread_map.h"

#include <cctype>

#include "dos/bgi.h"
#include "dos/console.h"
#include "grid/map_file.h"
#include "mapgen/globals.h"
#include "mapgen/screen_text.h"
#include "mapgen/vga_view.h"
#include "mapgen/whole_key.h"
#include "pc/colour_numbers.h"

namespace mapgen {

namespace {

constexpr char kReplaceWarning[] = "MAPFILE.GEN could not be read: its content would be replaced.";
constexpr char kReplaceQuestion[] = "Replace MAPFILE.GEN (Y/N)? ";

// The strip below the 450-pixel grid, clear of the panel; two rows of the
// 8 x 8 font.
constexpr int kQuestionTop = 452;
constexpr int kWarningY = 456;
constexpr int kQuestionY = 468;
constexpr int kScreenRight = 639;
constexpr int kScreenBottom = 479;

bool answered_yes() { return std::toupper(read_whole_key()) == 'Y'; }

}  // namespace

void hold_load_message() {
  cprintf("\n\r\n  Press a key to go on...");
  read_whole_key();
}

bool text_replace_allowed() {
  if (qz.map_unread == 0) return true;
  textcolor(kLightRed);
  cprintf("\n\r  %s\n\r  %s", kReplaceWarning, kReplaceQuestion);
  return answered_yes();
}

bool vga_replace_allowed() {
  if (qz.map_unread == 0) return true;
  setcolor(kLightRed);
  outtextxy(0, kWarningY, kReplaceWarning);
  outtextxy(0, kQuestionY, kReplaceQuestion);
  const bool allowed = answered_yes();
  set_corn(0, kQuestionTop, kScreenRight, kScreenBottom);
  setfillstyle(SOLID_FILL, platform::colours::kBlack);
  setcolor(platform::colours::kBlack);
  fillpoly(4, corn.data());
  return allowed;
}

bool save_from_editor(bool (*replace_allowed)()) {
  if (!replace_allowed() || !grid::save_map(qz.map)) return false;
  qz.map_unread = 0;
  return true;
}

}  // namespace mapgen

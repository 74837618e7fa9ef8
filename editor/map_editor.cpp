#include "editor/map_editor.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "dos/console.h"
#include "dos/ega_screen.h"
#include "dos/file_replacement.h"
#include "dos/key_traps.h"
#include "editor/edit_loop.h"
#include "editor/globals.h"
#include "editor/map_cells.h"
#include "editor/map_key.h"
#include "forms/forms.h"
#include "grid/map_file.h"
#include "grid/terrain_grid.h"
#include "grid/unsaved_map.h"
#include "pc/colour_numbers.h"

namespace qzedit {

namespace {

using platform::colours::kBlack;
using platform::colours::kBlue;
using platform::colours::kLightBlue;
using platform::colours::kLightGrey;
using platform::colours::kLightMagenta;
using platform::colours::kWhite;
using platform::colours::kYellow;

constexpr int kHelpPage = 0;
constexpr int kMapPage = 1;
// Drawn over the blue background in this order; water and every other code
// are the background itself. Bytes, as the editor reads the cells.
constexpr uint8_t kDrawnCodes[] = {grid::kLand, grid::kForest, grid::kMountain, grid::kSwamp};

struct HelpText {
  int row;
  int column;
  int colour;
  const char* text;
};

struct FrameLine {
  int x1, y1, x2, y2;
  int colour;
};

constexpr int kGuide = 100;  // side of the guide box, in cells

// A save quicker than this shows no progress.
constexpr std::chrono::seconds kQuietSave{1};

// clang-format off
constexpr HelpText kHelpPageTexts[] = {
  { 4, 10, kWhite,        "Q = Quit"},
  { 7, 10, kWhite,        "W = water (river)"},
  { 8, 10, kWhite,        "R = mountain-range"},
  { 9, 10, kWhite,        "L = landmass"},
  {10, 10, kWhite,        "F = forest"},
  {11, 10, kWhite,        "S = scrap map"},
  {13, 10, kWhite,        "@ = create world"},
  { 4, 40, kYellow,       "DRAW MODES"},
  { 6, 42, kYellow,       "= swamp"},
  { 7, 42, kYellow,       "- water"},
  { 8, 42, kYellow,       "M mountain"},
  { 9, 42, kYellow,       "& forest"},
  {10, 42, kYellow,       "+ land"},
  {12, 40, kYellow,       "<space> off"},
  {20, 10, kLightMagenta, "PRESS <f1> to toggle between map and help screen"},
};

// A light-blue box round the top-left 100 x 100 cells, then the yellow frame
// of the whole grid, two pixels wide on the right.
constexpr FrameLine kFrameLines[] = {
  {0,              0,          2 * kGuide + 1, 0,          kLightBlue},
  {0,              0,          0,              kGuide + 1, kLightBlue},
  {0,              kGuide + 1, 2 * kGuide + 1, kGuide + 1, kLightBlue},
  {2 * kGuide + 1, 0,          2 * kGuide + 1, kGuide + 1, kLightBlue},
  {0,              0,          301,            0,          kYellow},
  {0,              0,          0,              151,        kYellow},
  {0,              151,        301,            151,        kYellow},
  {301,            0,          301,            151,        kYellow},
  {302,            0,          302,            151,        kYellow},
};
// clang-format on

void DrawHelpPage() {
  for (const HelpText& item : kHelpPageTexts) {
    ega::set_colours(item.colour, kBlack);
    ega::print_at(item.row, item.column, item.text);
  }
}

// The help page goes on page 0 behind the map page's back; afterwards all
// drawing is on the map page.
void SetUpScreen() {
  ega::screen_mode();
  ega::set_pages(kMapPage, kMapPage);
  ega::set_pages(kHelpPage, kMapPage);
  ega::clear_page();
  DrawHelpPage();
  ega::set_pages(kMapPage, kMapPage);
}

void ShowHelpPageFirst() {
  ega::set_pages(kMapPage, kHelpPage);
  state.HelpPageShown = -1;
}

void SayDone() {
  clrscr();
  cputs("Done!\r\n");
  cputs("\r\n");
  textcolor(kLightGrey);
  textbackground(kBlack);
}

// The bytes beyond the map of a large MAPFILE.BAK take a while to copy:
// once a second has passed, a line under the question says how far it got.
platform::SaveProgress SaveProgressLine() {
  const auto started = std::chrono::steady_clock::now();
  return [started, shown = false](uint64_t done, uint64_t total) mutable {
    if (std::chrono::steady_clock::now() - started < kQuietSave) return;
    char line[64];
    std::snprintf(line, sizeof line, "%sSaving MAPFILE.BAK... %3d%%", shown ? "\r" : "\r\n",
                  static_cast<int>(done * 100 / total));
    cputs(line);
    shown = true;
  };
}

}  // namespace

bool RunMapEditor() {
  SetUpScreen();
  platform::arm_key_traps();
  AllocateGrid(grid::kWater);
  ShowHelpPageFirst();
  std::string reason;
  if (!LoadMapFile(reason)) {
    // Told where the dialog stood, which comes back once it is read.
    ega::text_mode();
    clrscr();
    forms::message_box(reason, "Map Edit");
    // The dialog comes back on a clear screen, without the box around it.
    textcolor(kLightGrey);
    textbackground(kBlack);
    clrscr();
    return false;
  }
  // A hang-up or shutdown before the visit's map is saved writes its
  // recovery copy, when it differs from what the file holds.
  grid::keep_unsaved_map(grid::kMapfileBak, state.map);
  RedrawMap();
  EditLoop();
  SaveMapPrompt();
  grid::forget_unsaved_map();
  SayDone();
  return true;
}

bool LoadMapFile(std::string& reason) {
  AllocateGrid(grid::kWater);
  const grid::MapRead read = grid::read_map(grid::kMapfileBak, state.map);
  if (read.outcome == grid::MapRead::Outcome::unreadable) {
    reason = "Could not read MAPFILE.BAK: " + read.reason;
    return false;
  }
  if (read.cells > 0) return true;
  // The all-water map is on disk from now on, whatever the save prompt hears.
  const platform::ReplaceResult written = grid::write_map(grid::kMapfileBak, state.map);
  if (written.ok()) return true;
  reason = "Could not create MAPFILE.BAK: " + written.reason;
  return false;
}

void RedrawMap() {
  DrawMapFrame();
  for (int code : kDrawnCodes) DrawTerrainCode(code);
}

void DrawMapFrame() {
  ega::set_colours(kBlack, kBlue);
  ega::clear_page();
  for (const FrameLine& line : kFrameLines) {
    ega::line(line.x1, line.y1, line.x2, line.y2, line.colour);
  }
}

void DrawTerrainCode(int code) {
  for (int row = 1; row <= grid::kMapRows; ++row) {
    for (int column = 1; column <= grid::kMapColumns; ++column) {
      if (CellCode(row, column) == static_cast<uint8_t>(code)) PlotCell(row, column, code);
    }
  }
}

void SaveMapPrompt() {
  ega::text_mode();
  clrscr();
  textcolor(kYellow);
  textbackground(kBlack);
  for (bool failed = false;; failed = true) {
    cputs("Save changes (Y/n)? ");
    if (ReadMapKey() == 'N') {
      state.map_save_given_up = state.map_save_given_up || failed;
      return;
    }
    const platform::ReplaceResult written =
        grid::write_map(grid::kMapfileBak, state.map, SaveProgressLine());
    if (written.ok()) return;
    // The old file is still whole: the sysop can make room and say Y again,
    // or say N.
    cputs(("\r\nCould not save MAPFILE.BAK: " + written.reason + "\r\n").c_str());
  }
}

}  // namespace qzedit

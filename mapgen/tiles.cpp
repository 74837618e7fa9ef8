#include "mapgen/tiles.h"

#include "mapgen/globals.h"
#include "mapgen/screen_text.h"

namespace mapgen {

namespace {

// clang-format off
constexpr EditMode kModes[] = {
  {'m', 59, "MOVE", "Move", kWhite,      grid::kNone},
  {'f', 60, "FRST", "Frst", kLightGreen, grid::kForest},
  {'s', 61, "SWMP", "Swmp", kLightBlue,  grid::kSwamp},
  {'l', 62, "LAND", "Land", kGreen,      grid::kLand},
  {'w', 63, "WATR", "Watr", kBlue,       grid::kWater},
  {'h', 64, "MNTN", "Mntn", kBrown,      grid::kMountain},
};
// clang-format on

}  // namespace

const EditMode* find_mode(char letter) {
  for (const EditMode& mode : kModes) {
    if (mode.letter == letter) return &mode;
  }
  return nullptr;
}

const EditMode* find_mode_by_key(int key) {
  for (const EditMode& mode : kModes) {
    if (mode.key == key) return &mode;
  }
  return nullptr;
}

void select_mode(int key) {
  const EditMode* mode = find_mode_by_key(key);
  qz.mode_selected = mode->letter;
  if (mode->letter == 'm') return;
  paint_at_cursor();
  qz.saved = 0;
}

void paint_at_cursor() { set_tile(qz.cx, qz.cy, qz.mode_selected); }

void set_tile(int16_t sx, int16_t sy, char mode) {
  if (mode == 'm') return;
  qz.saved = 0;
  const EditMode* paint = find_mode(mode);
  if (!paint) return;
  if (qz.vid_typ == 'V') {
    qz.map.at(sx, sy) = paint->code;
  } else {
    qz.map.at(qz.hx + sx - 1, qz.hy + sy - 1) = paint->code;
  }
}

}  // namespace mapgen

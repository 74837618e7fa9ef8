#include "generator.h"

#include <cstdint>

#include "config_file.h"
#include "globals.h"
#include "random.h"
#include "status_screen.h"
#include "terrain_grid.h"

namespace mapgen {

namespace {

using grid::TerrainCode;

constexpr int32_t map_size = grid::kMapCells;
constexpr int32_t kOceans = 5;
constexpr int32_t kSide = grid::kMapRows;  // rows and columns alike
constexpr int32_t kLongestPatch = 30;
constexpr int32_t kLongestRange = 15;

TerrainCode& cell(int32_t row, int32_t column) { return qz.map.at(row, column); }

// One step off the grid's edge comes back on the opposite edge.
int32_t wrap(int32_t index) {
  if (index < 0) return kSide - 1;
  if (index >= kSide) return 0;
  return index;
}

// random(3) as a choice of one before, the same, or one after; indexed
// rather than branched on, since the draw is unpredictable by nature.
int32_t pick(int32_t before, int32_t same, int32_t after) {
  const int32_t choices[3] = {before, same, after};
  return choices[random(3)];
}

// A Remaining field as the current phase last wrote it. Between two steps
// nothing else writes to the screen, so a value the field shows already
// needs no rewrite at all; the first refresh of a phase always writes.
struct RemainingField {
  StatusRow row;
  int32_t shown = 0;
  bool written = false;
};

void refresh(RemainingField& field, int32_t value) {
  if (field.written && value == field.shown) return;
  show_remaining(field.row, value);
  field.shown = value;
  field.written = true;
}

void compute_quotas() {
  qz.num_water = map_size * qz.pct_water / 100;
  qz.num_mount = map_size * qz.pct_mount / 100;
  qz.num_swamp = map_size * qz.pct_swamp / 100;
  qz.num_forest = map_size * qz.pct_forest / 100;
  qz.num_land = 0;
}

void show_starting_counts() {
  show_totals();
  show_remaining(StatusRow::ocean, qz.num_water);
  show_remaining(StatusRow::forest, qz.num_forest);
  show_remaining(StatusRow::swamp, qz.num_swamp);
  show_remaining(StatusRow::mountain, qz.num_mount);
}

// Floods empty cells around the ocean head and returns how many it filled.
// The tries are unpredictable by nature, so a hit is counted, not branched
// on, and the nine cells of the neighbourhood are addressed from a table.
int32_t flood_around_head(int32_t ux, int32_t lx, int32_t uy, int32_t ly) {
  const int32_t rows[3] = {ux * kSide, qz.hx * kSide, lx * kSide};
  const int32_t columns[3] = {uy, qz.hy, ly};
  int32_t neighbourhood[9];
  uint8_t avail = 0;  // the head itself is water already and never counts
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      neighbourhood[r * 3 + c] = rows[r] + columns[c];
      avail += qz.map.cells[rows[r] + columns[c]] == grid::kNone;
    }
  }
  int32_t rnum = avail > 0 ? random(avail) + 1 : 0;
  const int32_t flooded = rnum;
  while (rnum != 0) {
    const int32_t row = random(3);
    const int32_t column = random(3);
    TerrainCode& target = qz.map.cells[neighbourhood[row * 3 + column]];
    const bool empty = target == grid::kNone;
    target = static_cast<TerrainCode>(target + empty);  // 0 becomes water (1)
    rnum -= empty;
  }
  return flooded;
}

void grow_oceans() {
  // With all the water one ocean could want, the last ocean may find no empty
  // cell left while its share is still open: it stops there.
  RemainingField field{StatusRow::ocean};
  int32_t empty_cells = map_size;
  for (int32_t num_oceans = kOceans; num_oceans > 0; --num_oceans) {
    int32_t this_ocean = qz.num_water / kOceans;
    qz.hx = random(kSide);
    qz.hy = random(kSide);
    while (this_ocean > 0 && empty_cells > 0) {
      refresh(field, qz.num_water / kOceans * (num_oceans - 1) + this_ocean);
      TerrainCode& head = cell(qz.hx, qz.hy);
      // Before the land phase a cell is either water or empty.
      const bool was_empty = head != grid::kWater;
      this_ocean -= was_empty;
      empty_cells -= was_empty;
      head = grid::kWater;
      int32_t ux = wrap(qz.hx - 1);
      int32_t lx = wrap(qz.hx + 1);
      int32_t uy = wrap(qz.hy - 1);
      int32_t ly = wrap(qz.hy + 1);
      int32_t flooded = flood_around_head(ux, lx, uy, ly);
      this_ocean -= flooded;
      empty_cells -= flooded;
      qz.hx = pick(ux, qz.hx, lx);
      qz.hy = pick(uy, qz.hy, ly);
    }
  }
  refresh(field, 0);
}

void make_land() {
  for (TerrainCode& code : qz.map.cells) {
    const bool empty = code == grid::kNone;  // about half the cells: not branched on
    code = static_cast<TerrainCode>(code + empty * grid::kLand);
    qz.num_land += empty;
  }
}

// Forest and swamp together must fit into the land, and mountains into what
// is not water, so every later search for a cell finds one.
void fit_quotas() {
  while (qz.num_forest + qz.num_swamp > qz.num_land) {
    if (qz.num_forest > 0) --qz.num_forest;
    if (qz.num_swamp > 0) --qz.num_swamp;
  }
  while (qz.num_mount > qz.num_land) --qz.num_mount;
}

// Forest and swamp: patches laid by a walker (x, y) that turns land into
// code until the quota is used up.
void lay_patches(int32_t& quota, TerrainCode code, StatusRow row, int32_t& x, int32_t& y) {
  RemainingField field{row};
  while (quota > 0) {
    int32_t this_range = random(kLongestPatch);
    if (this_range > quota) this_range = quota;
    do {
      x = random(kSide);
      y = random(kSide);
    } while (cell(x, y) != grid::kLand);
    cell(x, y) = code;
    --quota;
    --this_range;
    while (this_range > 0) {
      refresh(field, quota);
      x = x + random(3) - 1;
      y = y + random(3) - 1;
      x = wrap(x);
      y = wrap(y);
      // Whether the walker meets land is unpredictable: counted, not branched on.
      TerrainCode& target = cell(x, y);
      const bool land = target == grid::kLand;
      target = land ? code : target;
      quota -= land;
      this_range -= land;
    }
  }
  refresh(field, 0);
}

struct Step {
  int32_t rows;
  int32_t columns;
};

// clang-format off
// Indexed by range_dir 1-8; a turn moves to the neighbouring number.
constexpr Step kRangeSteps[9] = {
  { 0,  0},
  {-1, -1}, {-1,  0}, {-1, +1},
  { 0, -1},           { 0, +1},
  {+1, -1}, {+1,  0}, {+1, +1},
};
// clang-format on

bool inside_grid(int32_t x, int32_t y) { return x >= 0 && x < kSide && y >= 0 && y < kSide; }

int32_t turn(int32_t range_dir) {
  if (random(3) == 0) return range_dir;
  range_dir += random(2) > 0 ? 1 : -1;
  if (range_dir == 9) return 1;
  if (range_dir == 0) return 8;
  return range_dir;
}

void raise_mountains() {
  RemainingField field{StatusRow::mountain};
  while (qz.num_mount != 0) {
    int32_t this_range = random(kLongestRange);
    if (this_range > qz.num_mount) this_range = qz.num_mount;
    int32_t range_dir = random(8) + 1;
    int32_t x = random(kSide);
    int32_t y = random(kSide);
    if (cell(x, y) != grid::kWater) {
      cell(x, y) = grid::kMountain;
      --qz.num_mount;
      --this_range;
    }
    while (this_range > 0) {
      // Ranges do not wrap: they end at the edge, as at the shore.
      x += kRangeSteps[range_dir].rows;
      y += kRangeSteps[range_dir].columns;
      if (!inside_grid(x, y) || cell(x, y) == grid::kWater) {
        this_range = 0;
      } else {
        --this_range;
        --qz.num_mount;
        refresh(field, qz.num_mount);
        cell(x, y) = grid::kMountain;
      }
      range_dir = turn(range_dir);
    }
  }
  refresh(field, 0);
}

}  // namespace

void gener_map() {
  show_status_labels();
  qz.map.cells.fill(grid::kNone);
  settle_percentages(read_cfg());
  show_video_parameter();
  show_percentages();
  compute_quotas();
  show_starting_counts();
  grow_oceans();
  make_land();
  fit_quotas();
  int32_t x = 0;
  int32_t y = 0;
  lay_patches(qz.num_forest, grid::kForest, StatusRow::forest, x, y);
  lay_patches(qz.num_swamp, grid::kSwamp, StatusRow::swamp, qz.hx, qz.hy);
  raise_mountains();
  // A new world is not on disk yet: the closing prompt and F9 must offer it.
  qz.saved = 0;
}

}  // namespace mapgen

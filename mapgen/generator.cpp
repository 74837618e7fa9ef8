#include "mapgen/generator.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "grid/terrain_grid.h"
#include "mapgen/config_file.h"
#include "mapgen/globals.h"
#include "mapgen/random.h"
#include "mapgen/status_screen.h"

namespace mapgen {

namespace {

using grid::TerrainCode;

constexpr int32_t map_size = grid::kMapCells;
constexpr int32_t kOceans = 5;
constexpr int32_t kSide = grid::kMapRows;  // rows and columns alike
constexpr int32_t kLongestPatch = 30;
constexpr int32_t kLongestRange = 15;

TerrainCode& cell(std::size_t row, std::size_t column) {
  return qz.map.cells[row * grid::kMapColumns + column];
}

// The program's random sequence, held in a local while a phase runs and
// handed back to qz when it ends. The map cells are bytes, which may alias
// anything: drawn through qz, every cell written would force the state to be
// stored and loaded again, right in the chain of draws.
class PhaseRandom {
 public:
  PhaseRandom() : state_(qz.random_state) {}
  ~PhaseRandom() { qz.random_state = state_; }
  PhaseRandom(const PhaseRandom&) = delete;
  PhaseRandom& operator=(const PhaseRandom&) = delete;

  int32_t operator()(int32_t n) { return random_from(state_, n); }
  TwoDraws two(int32_t n, int32_t m) { return two_from(state_, n, m); }
  // The draw random(n) would give as the given next one (1 for the very
  // next), taken from the current state, so that draws a few apart need not
  // wait for each other; skip() then moves past the ones used.
  template <int kAhead>
  int32_t peek(int32_t n) const {
    return scaled_draw(state_after<kAhead>(state_), n);
  }
  template <int kDraws>
  void skip() {
    state_ = state_after<kDraws>(state_);
  }
  void skip_one_or_two(bool one) { state_ = one ? state_after<1>(state_) : state_after<2>(state_); }

 private:
  uint32_t state_;
};

// kWrapped[index + step] is the row or column index moved by step - 1 (step
// 0, 1 or 2: before, same, after), one step off the grid's edge coming back
// on the opposite edge. A load instead of comparisons.
constexpr std::array<uint8_t, kSide + 2> wrapped_indexes() {
  std::array<uint8_t, kSide + 2> wrapped{};
  for (int32_t i = 0; i < kSide + 2; ++i) {
    wrapped[static_cast<std::size_t>(i)] = static_cast<uint8_t>((i - 1 + kSide) % kSide);
  }
  return wrapped;
}
constexpr std::array<uint8_t, kSide + 2> kWrapped = wrapped_indexes();

// kWrappedRows[row + step]: the first cell of the row kWrapped gives, its
// address a constant, so that a row costs one load.
constexpr std::array<TerrainCode*, kSide + 2> wrapped_rows() {
  std::array<TerrainCode*, kSide + 2> rows{};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i] = qz.map.cells.data() + kWrapped[i] * kSide;
  }
  return rows;
}
constexpr std::array<TerrainCode*, kSide + 2> kWrappedRows = wrapped_rows();

// random(3) twice, as steps of -1, 0 or +1 along the row and then along the
// column, wrapped: the choice of before, same or after. Always in line: the
// phases end up in one large function, where the compiler would otherwise
// stop inlining, and a call would cost more than the step.
[[gnu::always_inline]] inline void step_wrapped(PhaseRandom& random, std::size_t& row,
                                                std::size_t& column) {
  const auto [row_step, column_step] = random.two(3, 3);
  row = kWrapped[row + static_cast<std::size_t>(row_step)];
  column = kWrapped[column + static_cast<std::size_t>(column_step)];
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

// Before the land phase a cell is water or not yet set, so its code is the
// number of water cells it holds: counting and flooding are additions.
static_assert(grid::kNone == 0 && grid::kWater == 1);

// The ocean head's row and the rows before and after it, wrapped, each by
// its first cell: the rows are looked up where they are used, as three
// loads, not copied.
struct HeadRows {
  TerrainCode* const* first;

  explicit HeadRows(std::size_t hx) : first(&kWrappedRows[hx]) {}
  TerrainCode* cells(std::size_t row) const { return first[row]; }
};

// The head and its eight wrapped neighbours, by row and by column: before,
// same, after. Built only to flood, where the cell is drawn.
struct Neighbourhood {
  TerrainCode* row_cells[3];
  std::size_t columns[3];

  Neighbourhood(const HeadRows& rows, std::size_t hy)
      : row_cells{rows.cells(0), rows.cells(1), rows.cells(2)},
        columns{kWrapped[hy], hy, kWrapped[hy + 2]} {}

  TerrainCode& at(std::size_t row, std::size_t column) const {
    return row_cells[row][columns[column]];
  }
};

// Cells first - 1 to first + 2 of a row as one word, one byte each in
// memory order: one load (store_four_cells writes them back).
uint32_t four_cells(const TerrainCode* row, std::size_t first) {
  uint32_t word = 0;
  std::memcpy(&word, row + first - 1, sizeof word);
  return word;
}

void store_four_cells(TerrainCode* row, std::size_t first, uint32_t word) {
  std::memcpy(row + first - 1, &word, sizeof word);
}

// The byte of such a word that holds the cell at the given place (0 to 3)
// of the four, by its shift.
constexpr uint32_t shift_of_cell(uint32_t place) {
  return std::endian::native == std::endian::little ? 8 * place : 8 * (3 - place);
}

// The bytes of a four_cells word that hold the cells hy - 1 to hy + 1.
constexpr uint32_t kColumnBytes =
    (0xFFu << shift_of_cell(1)) | (0xFFu << shift_of_cell(2)) | (0xFFu << shift_of_cell(3));

// The lowest of those bytes, by its shift.
constexpr uint32_t kLowestColumnShift = std::min(shift_of_cell(1), shift_of_cell(3));

// The water in each of the head's three columns, one byte each, in the low
// three bytes. Away from the grid's left and right edges a row's cells come
// in one load: each byte is 0 or 1, so the rows add without carries, and
// the sum's column bytes are moved down (on a little-endian machine one
// shift, which also drops the other byte). Always in line, as step_wrapped.
[[gnu::always_inline]] inline uint32_t column_water(const HeadRows& rows, std::size_t hy) {
  if (hy - 2 <= kSide - 4) [[likely]] {
    const uint32_t sum = four_cells(rows.cells(0), hy - 1) + four_cells(rows.cells(1), hy - 1) +
                         four_cells(rows.cells(2), hy - 1);
    return (sum & kColumnBytes) >> kLowestColumnShift;
  }
  const Neighbourhood around(rows, hy);
  uint32_t columns = 0;
  for (std::size_t column = 0; column < 3; ++column) {
    const auto water = static_cast<uint32_t>(around.at(0, column) + around.at(1, column) +
                                             around.at(2, column));
    columns |= water << (shift_of_cell(static_cast<uint32_t>(column) + 1) - kLowestColumnShift);
  }
  return columns;
}

// All nine cells water: nothing left to flood.
constexpr uint32_t kOpenWater = 0x030303u;

bool open_water(uint32_t column_water) { return column_water == kOpenWater; }

// The water of the three columns together: one multiplication adds the
// bytes into the third.
int32_t water_in(uint32_t column_water) {
  return static_cast<int32_t>(((column_water * 0x010101u) >> 16) & 0xFFu);
}

// Makes the cell water; 1 if it was empty.
int32_t flood(TerrainCode& cell) {
  const int32_t was_empty = grid::kWater - cell;
  cell = grid::kWater;
  return was_empty;
}

// Floods `avail` > 0 empty cells around the ocean head at random tries and
// returns how many it filled; flood(rnum, row, column) makes one of the nine
// cells water, takes 1 from rnum if it was empty and says whether rnum is 0
// then. The tries go two a round, both from the round's first state: each
// hit is counted, not branched on, and only the count ends the rounds.
template <class Flood>
[[gnu::always_inline]] inline int32_t flood_tries(PhaseRandom& random, int32_t avail,
                                                  Flood&& flood) {
  int32_t rnum = random(avail) + 1;
  const int32_t flooded = rnum;
  for (;;) {
    if (flood(rnum, random.peek<1>(3), random.peek<2>(3))) {
      random.skip<2>();
      break;
    }
    const bool done = flood(rnum, random.peek<3>(3), random.peek<4>(3));
    random.skip<4>();
    if (done) break;
  }
  return flooded;
}

// The bit of a cell of the head's 3 x 3 in a word of three rows'
// four_cells words put together: the row's bit within the column's byte.
constexpr uint32_t bit_of(int32_t row, int32_t column) {
  return shift_of_cell(static_cast<uint32_t>(column) + 1) + static_cast<uint32_t>(row);
}

// The low bit of each of the three column bytes.
constexpr uint32_t kColumnUnits = kColumnBytes / 0xFFu;

// Clears the bit, takes 1 from count if it was set, and says whether count
// is 0 then. On x86 one instruction does each, and the flags of the last
// say it; the compiler does not find them by itself.
[[gnu::always_inline]] inline bool take_bit(uint32_t& bits, uint32_t bit, int32_t& count) {
#if defined(__x86_64__) || defined(__i386__)
  bool zero = false;
  asm("btrl %3, %0\n\tsbbl $0, %1" : "+r"(bits), "+r"(count), "=@ccz"(zero) : "r"(bit));
  return zero;
#else
  count -= static_cast<int32_t>((bits >> bit) & 1u);
  bits &= ~(1u << bit);
  return count == 0;
#endif
}

// flood_tries away from the grid's left and right edges: the nine cells'
// emptiness as bits in one register, each row read and written back as one
// word, so that a try touches no memory.
[[gnu::always_inline]] inline int32_t flood_inside(PhaseRandom& random, const HeadRows& rows,
                                                   std::size_t hy, int32_t avail) {
  const uint32_t word0 = four_cells(rows.cells(0), hy - 1);
  const uint32_t word1 = four_cells(rows.cells(1), hy - 1);
  const uint32_t word2 = four_cells(rows.cells(2), hy - 1);
  // Each byte of a row's word is 0 or 1, so the rows' words added at
  // weights 1, 2 and 4 are each column's water as three bits.
  const uint32_t empty_at_start = ~(word0 + 2 * word1 + 4 * word2) & (kColumnUnits * 7);
  uint32_t empty = empty_at_start;
  const int32_t flooded =
      flood_tries(random, avail, [&empty](int32_t& rnum, int32_t row, int32_t column) {
        return take_bit(empty, bit_of(row, column), rnum);
      });
  const uint32_t now_water = empty_at_start ^ empty;
  const uint32_t new0 = word0 | (now_water & kColumnUnits);
  const uint32_t new1 = word1 | ((now_water >> 1) & kColumnUnits);
  const uint32_t new2 = word2 | ((now_water >> 2) & kColumnUnits);
  store_four_cells(rows.cells(0), hy - 1, new0);
  store_four_cells(rows.cells(1), hy - 1, new1);
  store_four_cells(rows.cells(2), hy - 1, new2);
  return flooded;
}

int32_t flood_around_head(PhaseRandom& random, const HeadRows& rows, std::size_t hy,
                          int32_t avail) {
  if (hy - 2 <= kSide - 4) [[likely]] return flood_inside(random, rows, hy, avail);
  const Neighbourhood around(rows, hy);
  return flood_tries(random, avail, [&around](int32_t& rnum, int32_t row, int32_t column) {
    rnum -= flood(around.at(static_cast<std::size_t>(row), static_cast<std::size_t>(column)));
    return rnum == 0;
  });
}

void grow_oceans() {
  // With all the water one ocean could want, the last ocean may find no empty
  // cell left while its share is still open: it stops there.
  RemainingField field{StatusRow::ocean};
  PhaseRandom random;
  const int32_t share = qz.num_water / kOceans;
  int32_t empty_cells = map_size;
  auto hx = static_cast<std::size_t>(qz.hx);
  auto hy = static_cast<std::size_t>(qz.hy);
  for (int32_t num_oceans = kOceans; num_oceans > 0; --num_oceans) {
    int32_t this_ocean = share;
    hx = static_cast<std::size_t>(random(kSide));
    hy = static_cast<std::size_t>(random(kSide));
    while (this_ocean > 0 && empty_cells > 0) {
      field.show(share * (num_oceans - 1) + this_ocean);
      // Mostly the head moves through open water, where all nine cells are
      // water: nothing changes there, so the field and the loop's test need
      // no new look, and the head walks on.
      uint32_t columns = 0;
      while (open_water(columns = column_water(HeadRows(hx), hy))) {
        step_wrapped(random, hx, hy);
      }
      int32_t water = water_in(columns);
      const HeadRows rows(hx);
      // Mostly the head is water already: then nothing is stored, so the
      // next step's loads need not wait for a store to land.
      TerrainCode& head = rows.cells(1)[hy];
      if (head == grid::kNone) [[unlikely]] {
        head = grid::kWater;
        ++water;
        --this_ocean;
        --empty_cells;
      }
      const int32_t avail = 9 - water;
      if (avail > 0) {
        const int32_t flooded = flood_around_head(random, rows, hy, avail);
        this_ocean -= flooded;
        empty_cells -= flooded;
      }
      step_wrapped(random, hx, hy);
    }
  }
  qz.hx = static_cast<int32_t>(hx);
  qz.hy = static_cast<int32_t>(hy);
  field.show(0);
}

// Empty cells from first to end become land; returns how many.
int32_t land_from(std::size_t first, std::size_t end) {
  int32_t land = 0;  // in a local: a cell written could be qz.num_land
  for (std::size_t i = first; i < end; ++i) {
    TerrainCode& code = qz.map.cells[i];
    const bool empty = code == grid::kNone;  // about half the cells: not branched on
    code = static_cast<TerrainCode>(code + empty * grid::kLand);
    land += empty;
  }
  return land;
}

void make_land() {
  // Whole blocks of 16 cells first: a loop without a remainder is one the
  // compiler does in vector instructions.
  constexpr std::size_t kBlocks = map_size / 16 * 16;
  qz.num_land += land_from(0, kBlocks) + land_from(kBlocks, map_size);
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
// code until the quota is used up. The quota and the walker are counted in
// locals and handed back at the end, for the same reason as PhaseRandom.
void lay_patches(int32_t& quota_left, TerrainCode code, StatusRow row, int32_t& walker_x,
                 int32_t& walker_y) {
  RemainingField field{row};
  PhaseRandom random;
  int32_t quota = quota_left;
  auto x = static_cast<std::size_t>(walker_x);
  auto y = static_cast<std::size_t>(walker_y);
  while (quota > 0) {
    int32_t this_range = random(kLongestPatch);
    if (this_range > quota) this_range = quota;
    do {
      const auto [first, second] = random.two(kSide, kSide);
      x = static_cast<std::size_t>(first);
      y = static_cast<std::size_t>(second);
    } while (cell(x, y) != grid::kLand);
    cell(x, y) = code;
    --quota;
    --this_range;
    // The range and the quota count down together: the range ends where
    // the quota reaches this, which spares the walk a counter.
    const int32_t range_end = quota - this_range;
    while (quota > range_end) {
      field.show_step(quota);
      step_wrapped(random, x, y);
      // Whether the walker meets land is unpredictable: counted, and the
      // cell rewritten either way (a choice, not a branch).
      TerrainCode& target = cell(x, y);
      const bool land = target == grid::kLand;
      target = land ? code : target;
      quota -= land;
    }
  }
  quota_left = quota;
  walker_x = static_cast<int32_t>(x);
  walker_y = static_cast<int32_t>(y);
  field.show(0);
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

// Unsigned, so that a step off the top or the left edge is out too.
bool inside_grid(std::size_t x, std::size_t y) { return x < kSide && y < kSide; }

// kTurned[range_dir][random(2)]: the neighbouring direction down (0) or up
// (1), 8 and 1 being neighbours.
constexpr std::array<std::array<int32_t, 2>, 9> kTurned = {
    {{0, 0}, {8, 2}, {1, 3}, {2, 4}, {3, 5}, {4, 6}, {5, 7}, {6, 8}, {7, 1}}};

// A range keeps its direction where random(3) gives 0, and turns by
// random(2) otherwise. Whether it turns is unpredictable: both draws are
// taken from the state before them and the outcome chosen, not branched on.
int32_t turn(PhaseRandom& random, int32_t range_dir) {
  const bool keeps = random.peek<1>(3) == 0;
  const int32_t turned =
      kTurned[static_cast<std::size_t>(range_dir)][static_cast<std::size_t>(random.peek<2>(2))];
  random.skip_one_or_two(keeps);
  return keeps ? range_dir : turned;
}

void raise_mountains() {
  RemainingField field{StatusRow::mountain};
  PhaseRandom random;
  int32_t num_mount = qz.num_mount;  // counted in a local, as in lay_patches
  while (num_mount != 0) {
    int32_t this_range = random(kLongestRange);
    if (this_range > num_mount) this_range = num_mount;
    int32_t range_dir = random(8) + 1;
    auto x = static_cast<std::size_t>(random(kSide));
    auto y = static_cast<std::size_t>(random(kSide));
    if (cell(x, y) != grid::kWater) {
      cell(x, y) = grid::kMountain;
      --num_mount;
      --this_range;
    }
    while (this_range > 0) {
      // Ranges do not wrap: they end at the edge, as at the shore.
      x += static_cast<std::size_t>(kRangeSteps[range_dir].rows);
      y += static_cast<std::size_t>(kRangeSteps[range_dir].columns);
      if (!inside_grid(x, y) || cell(x, y) == grid::kWater) {
        this_range = 0;
      } else {
        --this_range;
        --num_mount;
        field.show(num_mount);
        cell(x, y) = grid::kMountain;
      }
      range_dir = turn(random, range_dir);
    }
  }
  qz.num_mount = num_mount;
  field.show(0);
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

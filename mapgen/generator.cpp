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
#include "pc/text_screen.h"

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

// The oceans grow on a copy of the grid in a frame one cell wide that repeats
// the opposite edges: the head's eight neighbours are then at the same
// offsets from it wherever it stands, so that the nine cells are three loads
// with no wrapping on the way. An edge cell and its copies in the frame are
// flooded together. One word's room more at the end, for the word read at
// the last row's end.
constexpr std::size_t kFramedSide = kSide + 2;
using FramedCells = std::array<TerrainCode, kFramedSide * kFramedSide + 4>;

constexpr std::size_t framed_index(std::size_t row, std::size_t column) {
  return (row + 1) * kFramedSide + column + 1;
}

// kFramedRowStart[row + step]: where in the framed grid the row kWrapped
// gives starts, taken from the same index as that row, so that a move need
// not wait for the new row to find its cells.
constexpr std::array<uint16_t, kSide + 2> framed_row_starts() {
  std::array<uint16_t, kSide + 2> starts{};
  for (std::size_t i = 0; i < starts.size(); ++i) {
    starts[i] = static_cast<uint16_t>(framed_index(kWrapped[i], 0));
  }
  return starts;
}
constexpr std::array<uint16_t, kSide + 2> kFramedRowStart = framed_row_starts();

// The framed cells, and beside them copies of the tables a move looks up: in
// one local, which the stack pointer reaches, no register is spent on the
// tables' addresses in the walk.
struct FramedGrid {
  FramedCells cells{};
  std::array<uint8_t, kSide + 2> wrapped = kWrapped;
  std::array<uint16_t, kSide + 2> row_start = kFramedRowStart;

  TerrainCode* data() { return cells.data(); }
  const TerrainCode* data() const { return cells.data(); }
  TerrainCode& operator[](std::size_t i) { return cells[i]; }
};

// The ocean head: its row and column, and its cell in the framed grid.
struct Head {
  std::size_t row;
  std::size_t column;
  TerrainCode* cell;

  Head(FramedGrid& framed, std::size_t head_row, std::size_t head_column)
      : row(head_row), column(head_column), cell(&framed[framed_index(head_row, head_column)]) {}

  // random(3) twice, as in step_wrapped.
  [[gnu::always_inline]] void move(PhaseRandom& random, FramedGrid& framed) {
    move_by(random.two(3, 3), framed);
  }

  // The move of those two draws.
  [[gnu::always_inline]] void move_by(TwoDraws steps, FramedGrid& framed) {
    const std::size_t row_index = row + static_cast<std::size_t>(steps.first);
    const std::size_t column_index = column + static_cast<std::size_t>(steps.second);
    cell = framed.data() + framed.row_start[row_index] + framed.wrapped[column_index];
    row = framed.wrapped[row_index];
    column = framed.wrapped[column_index];
  }

  // The cells from the column before the head to two after it, in the row
  // before the head's (0), the head's (1) or the row after (2), as one word,
  // one byte each in memory order.
  uint32_t row_word(std::size_t of_row) const {
    uint32_t word = 0;
    std::memcpy(&word, cell + of_row * kFramedSide - kFramedSide - 1, sizeof word);
    return word;
  }

  void store_row_word(std::size_t of_row, uint32_t word) const {
    std::memcpy(cell + of_row * kFramedSide - kFramedSide - 1, &word, sizeof word);
  }
};

// The byte of such a word that holds the cell at the given place (0 to 3)
// of the four, by its shift.
constexpr uint32_t shift_of_cell(uint32_t place) {
  return std::endian::native == std::endian::little ? 8 * place : 8 * (3 - place);
}

// The bytes of a row word that hold the head's three columns.
constexpr uint32_t kColumnBytes =
    (0xFFu << shift_of_cell(0)) | (0xFFu << shift_of_cell(1)) | (0xFFu << shift_of_cell(2));

// The low bit of each of them.
constexpr uint32_t kColumnUnits = kColumnBytes / 0xFFu;

// The three rows' words added: each byte is 0 or 1, so the sum holds each
// column's water in its byte. All nine cells water: nothing left to flood.
bool open_water(uint32_t row_sum) { return (row_sum & kColumnBytes) == kColumnUnits * 3; }

// The water of the nine cells: the column bytes moved down (on a
// little-endian machine they are there) and added into the third by one
// multiplication.
int32_t water_in(uint32_t row_sum) {
  constexpr uint32_t kLowest = std::min(shift_of_cell(0), shift_of_cell(2));
  const uint32_t columns = (row_sum & kColumnBytes) >> kLowest;
  return static_cast<int32_t>(((columns * 0x010101u) >> 16) & 0xFFu);
}

// The bit of a cell of the head's 3 x 3 in the emptiness word below: the
// row's bit within the column's byte.
constexpr uint32_t bit_of(int32_t row, int32_t column) {
  return shift_of_cell(static_cast<uint32_t>(column)) + static_cast<uint32_t>(row);
}

constexpr uint32_t kHeadBit = 1u << bit_of(1, 1);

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

// What a flood around the head leaves: how many cells it flooded, and the
// two draws of the head's move that follows.
struct Flooded {
  int32_t cells;
  TwoDraws move;
};

// rnum = random(avail) + 1 of the empty cells (bits of `empty`, avail > 0
// of them) flooded at random tries; returns rnum and the move after them.
// The tries go two a round, both from the round's first state: each hit is
// counted, not branched on, and only the count ends the rounds. Each try's
// draws are taken one try ahead, so that those after the last try are
// there when it ends: the move's, which need not wait for the end to be
// known.
[[gnu::always_inline]] inline Flooded flood_tries(PhaseRandom& random, uint32_t& empty,
                                                  int32_t avail) {
  int32_t rnum = random(avail) + 1;
  const int32_t flooded = rnum;
  TwoDraws first{random.peek<1>(3), random.peek<2>(3)};
  for (;;) {
    const TwoDraws second{random.peek<3>(3), random.peek<4>(3)};
    if (take_bit(empty, bit_of(first.first, first.second), rnum)) {
      random.skip<4>();
      return {flooded, second};
    }
    first = {random.peek<5>(3), random.peek<6>(3)};
    const bool done = take_bit(empty, bit_of(second.first, second.second), rnum);
    random.skip<4>();
    if (done) {
      random.skip<2>();
      return {flooded, first};
    }
  }
}

// The other place of an edge row or column of the grid in the framed grid
// (1 to 150 for the grid's 0 to 149): the row or column of the frame beyond
// the opposite edge; the place itself for the others. Without a branch, as
// most of a 3 x 3 at the edge has no copy.
constexpr std::size_t copy_of(std::size_t place) {
  return place + (place == 1) * kSide - (place == kSide) * kSide;
}

[[gnu::always_inline]] inline void add_water(TerrainCode& cell, TerrainCode water) {
  cell = static_cast<TerrainCode>(cell | water);
}

// The cell at the given framed row and column and its copies in the frame
// take its water (1, or 0 when it was not flooded now): the rows' words
// stored it in one of them, which may be a copy.
[[gnu::always_inline]] inline void copy_water(FramedGrid& framed, std::size_t row,
                                              std::size_t column, TerrainCode water) {
  const std::size_t row_copy = copy_of(row);
  const std::size_t column_copy = copy_of(column);
  add_water(framed[row * kFramedSide + column], water);
  add_water(framed[row_copy * kFramedSide + column], water);
  add_water(framed[row * kFramedSide + column_copy], water);
  add_water(framed[row_copy * kFramedSide + column_copy], water);
}

// One step of an ocean at a head whose 3 x 3 is not all water: the head
// cell flooded if it is empty, then rnum of the other empty cells, then the
// move's draws.
[[gnu::always_inline]] inline Flooded flood_around_head(PhaseRandom& random, FramedGrid& framed,
                                                        const Head& head) {
  const uint32_t word0 = head.row_word(0);
  const uint32_t word1 = head.row_word(1);
  const uint32_t word2 = head.row_word(2);
  // The rows' words added at weights 1, 2 and 4 are each column's water as
  // three bits, its emptiness once inverted.
  const uint32_t empty_at_start = ~(word0 + 2 * word1 + 4 * word2) & (kColumnUnits * 7);
  // The head is mostly water already: counted, not branched on.
  const auto head_empty = static_cast<int32_t>((empty_at_start & kHeadBit) != 0);
  uint32_t empty = empty_at_start & ~kHeadBit;
  const int32_t avail = 9 - head_empty - water_in(word0 + word1 + word2);
  Flooded flooded{head_empty, {}};
  if (avail > 0) [[likely]] {
    const Flooded around = flood_tries(random, empty, avail);
    flooded = {head_empty + around.cells, around.move};
  } else {
    flooded.move = random.two(3, 3);
  }
  const uint32_t now_water = empty_at_start ^ empty;
  head.store_row_word(0, word0 | (now_water & kColumnUnits));
  head.store_row_word(1, word1 | ((now_water >> 1) & kColumnUnits));
  head.store_row_word(2, word2 | ((now_water >> 2) & kColumnUnits));
  // Away from the edges no cell of the 3 x 3 has a copy.
  if (head.row - 2 > kSide - 5 || head.column - 2 > kSide - 5) [[unlikely]] {
    // The cells of the 3 x 3 in the grid, each at its framed row and column.
    const std::size_t rows[3] = {framed.wrapped[head.row] + 1u, head.row + 1,
                                 framed.wrapped[head.row + 2] + 1u};
    const std::size_t columns[3] = {framed.wrapped[head.column] + 1u, head.column + 1,
                                    framed.wrapped[head.column + 2] + 1u};
#pragma GCC unroll 3
    for (int32_t row = 0; row < 3; ++row) {
#pragma GCC unroll 3
      for (int32_t column = 0; column < 3; ++column) {
        const auto water = static_cast<TerrainCode>((now_water >> bit_of(row, column)) & 1u);
        copy_water(framed, rows[row], columns[column], water);
      }
    }
  }
  return flooded;
}

// Returns how many cells it left empty.
template <bool kFollowed>
int32_t grow_oceans() {
  RemainingField<2, kFollowed> field{StatusRow::ocean};
  PhaseRandom random;
  FramedGrid framed;
  const int32_t share = qz.num_water / kOceans;
  int32_t empty_cells = map_size;
  Head head(framed, 0, 0);  // placed anew by each ocean
  for (int32_t num_oceans = kOceans; num_oceans > 0; --num_oceans) {
    const auto hx = static_cast<std::size_t>(random(kSide));
    head = Head(framed, hx, static_cast<std::size_t>(random(kSide)));
    // The ocean's walk counts the Remaining field's number itself, share *
    // (num_oceans - 1) + this_ocean, down to where this_ocean reaches 0 or,
    // with all the water one ocean could want, the last ocean finds no empty
    // cell left while its share is still open: it stops there. Both counts
    // go down by the same cells, so one comparison tells either.
    const int32_t earlier_oceans = share * (num_oceans - 1);
    int32_t remaining = earlier_oceans + share;
    const int32_t end = earlier_oceans + std::max(0, share - empty_cells);
    if (remaining <= end) continue;
    field.show(remaining);
    for (;;) {
      // Mostly the head moves through open water, where all nine cells are
      // water: nothing changes there, so the field and the loop's test need
      // no new look, and the head walks on.
      while (open_water(head.row_word(0) + head.row_word(1) + head.row_word(2))) {
        head.move(random, framed);
      }
      const Flooded flooded = flood_around_head(random, framed, head);
      remaining -= flooded.cells;
      head.move_by(flooded.move, framed);
      if (remaining <= end) break;
      field.count_down(flooded.cells, remaining);
    }
    empty_cells -= earlier_oceans + share - remaining;
  }
  qz.hx = static_cast<int32_t>(head.row);
  qz.hy = static_cast<int32_t>(head.column);
  for (std::size_t row = 0; row < kSide; ++row) {
    std::memcpy(&cell(row, 0), &framed[framed_index(row, 0)], kSide);
  }
  field.finish(0);
  return empty_cells;
}

// Empty cells from first to end become land.
void land_from(std::size_t first, std::size_t end) {
  for (std::size_t i = first; i < end; ++i) {
    TerrainCode& code = qz.map.cells[i];
    const bool empty = code == grid::kNone;  // about half the cells: not branched on
    code = static_cast<TerrainCode>(code + empty * grid::kLand);
  }
}

// The cells the ocean phase left empty, which it counted, become land.
void make_land(int32_t empty_cells) {
  // Whole blocks of 16 cells first: a loop without a remainder is one the
  // compiler does in vector instructions.
  constexpr std::size_t kBlocks = map_size / 16 * 16;
  land_from(0, kBlocks);
  land_from(kBlocks, map_size);
  qz.num_land += empty_cells;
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

// kPatched<code>[cell]: the cell after a patch of that code meets it in its
// low byte (land becomes the code, the rest stays), and in the next byte 1
// where it was land.
template <TerrainCode kCode>
// cppcheck-suppress unusedFunction ; it makes kPatched, a variable template
constexpr std::array<uint32_t, 256> patched_cells() {
  std::array<uint32_t, 256> patched{};
  for (std::size_t code = 0; code < patched.size(); ++code) {
    patched[code] = static_cast<uint32_t>(code);
  }
  patched[static_cast<uint8_t>(grid::kLand)] = 0x100u | static_cast<uint8_t>(kCode);
  return patched;
}
template <TerrainCode kCode>
constexpr std::array<uint32_t, 256> kPatched = patched_cells<kCode>();

// Forest and swamp: patches laid by a walker (x, y) that turns land into
// code until the quota is used up. The quota and the walker are counted in
// locals and handed back at the end, for the same reason as PhaseRandom.
template <TerrainCode kCode, bool kFollowed>
void lay_patches(int32_t& quota_left, StatusRow row, int32_t& walker_x, int32_t& walker_y) {
  RemainingField<1, kFollowed> field{row};
  PhaseRandom random;
  int32_t quota = quota_left;
  auto x = static_cast<std::size_t>(walker_x);
  auto y = static_cast<std::size_t>(walker_y);
  int32_t placed = 0;  // since the field's last refresh
  while (quota > 0) {
    int32_t this_range = random(kLongestPatch);
    if (this_range > quota) this_range = quota;
    do {
      const auto [first, second] = random.two(kSide, kSide);
      x = static_cast<std::size_t>(first);
      y = static_cast<std::size_t>(second);
    } while (cell(x, y) != grid::kLand);
    cell(x, y) = kCode;
    --quota;
    --this_range;
    ++placed;
    // The range and the quota count down together: the range ends where
    // the quota reaches this, which spares the walk a counter.
    const int32_t range_end = quota - this_range;
    while (quota > range_end) {
      field.count_down(placed, quota);
      step_wrapped(random, x, y);
      // Whether the walker meets land is unpredictable: counted, and the
      // cell rewritten either way (a choice, not a branch), both by one
      // look-up.
      TerrainCode& target = cell(x, y);
      const uint32_t patched = kPatched<kCode>[static_cast<uint8_t>(target)];
      target = static_cast<TerrainCode>(patched & 0xFF);
      placed = static_cast<int32_t>(patched >> 8);
      quota -= placed;
    }
  }
  quota_left = quota;
  walker_x = static_cast<int32_t>(x);
  walker_y = static_cast<int32_t>(y);
  field.finish(0);
}

// Read by raise_mountains, a template, which cppcheck does not look into.
struct Step {
  int32_t rows;     // cppcheck-suppress unusedStructMember
  int32_t columns;  // cppcheck-suppress unusedStructMember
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

template <bool kFollowed>
void raise_mountains() {
  RemainingField<1, kFollowed> field{StatusRow::mountain};
  PhaseRandom random;
  int32_t num_mount = qz.num_mount;  // counted in a local, as in lay_patches
  while (num_mount != 0) {
    // The range's four draws, from the state before them, so that they need
    // not wait for each other.
    int32_t this_range = std::min(random.peek<1>(kLongestRange), num_mount);
    int32_t range_dir = random.peek<2>(8) + 1;
    auto x = static_cast<std::size_t>(random.peek<3>(kSide));
    auto y = static_cast<std::size_t>(random.peek<4>(kSide));
    random.skip<4>();
    // Whether the start is water is unpredictable: counted, and the cell
    // rewritten either way.
    TerrainCode& start = cell(x, y);
    const bool not_water = start != grid::kWater;
    start = not_water ? grid::kMountain : start;
    num_mount -= not_water;
    this_range -= not_water;
    while (this_range > 0) {
      // Ranges do not wrap: they end at the edge, as at the shore.
      x += static_cast<std::size_t>(kRangeSteps[range_dir].rows);
      y += static_cast<std::size_t>(kRangeSteps[range_dir].columns);
      if (!inside_grid(x, y) || cell(x, y) == grid::kWater) {
        this_range = 0;
      } else {
        --this_range;
        --num_mount;
        field.show_step(num_mount);
        cell(x, y) = grid::kMountain;
      }
      range_dir = turn(random, range_dir);
    }
  }
  qz.num_mount = num_mount;
  field.finish(0);
}

// Steps 5 to 10 of gener_map, their walks' Remaining fields told whether a
// presenter follows the screen.
template <bool kFollowed>
void grow_and_lay() {
  make_land(grow_oceans<kFollowed>());
  fit_quotas();
  int32_t x = 0;
  int32_t y = 0;
  lay_patches<grid::kForest, kFollowed>(qz.num_forest, StatusRow::forest, x, y);
  lay_patches<grid::kSwamp, kFollowed>(qz.num_swamp, StatusRow::swamp, qz.hx, qz.hy);
  raise_mountains<kFollowed>();
}

}  // namespace

void gener_map() {
  show_status_labels();
  // Step 2, the grid cleared, is the ocean phase's: it starts from an empty
  // framed copy and writes every cell of the grid back.
  settle_percentages(read_cfg());
  show_video_parameter();
  show_percentages();
  compute_quotas();
  show_starting_counts();
  if (platform::text_screen().followed) {
    grow_and_lay<true>();
  } else {
    grow_and_lay<false>();
  }
  // A new world is not on disk yet: the closing prompt and F9 must offer it.
  qz.saved = 0;
}

}  // namespace mapgen

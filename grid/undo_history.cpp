#include "grid/undo_history.h"

#include <zlib.h>

#include <array>
#include <cstring>

namespace grid {

namespace {

// The cells' bytes before exclusive-or after (non-zero where a cell
// changed), then the bytes before where a cell changed.
constexpr size_t kChangedPlane = 0;
constexpr size_t kBeforePlane = kMapCells;
using Difference = std::array<uint8_t, 2 * kMapCells>;

// A difference is mostly zeros: the fastest level packs it tightly enough.
constexpr int kCompressionLevel = 1;

std::vector<uint8_t> compressed(const Difference& difference) {
  uLongf size = compressBound(difference.size());
  std::vector<uint8_t> packed(size);
  if (compress2(packed.data(), &size, difference.data(), difference.size(), kCompressionLevel) !=
      Z_OK) {
    return {};
  }
  packed.resize(size);
  packed.shrink_to_fit();
  return packed;
}

// Sets the cells a step changed to their bytes before it (undo) or after it
// (redo); false, the grid untouched, when the step cannot be unpacked.
bool apply(const std::vector<uint8_t>& step, bool after, TerrainGrid& map,
           std::vector<int>& changed) {
  Difference difference;
  uLongf size = difference.size();
  if (uncompress(difference.data(), &size, step.data(), step.size()) != Z_OK ||
      size != difference.size()) {
    return false;
  }
  changed.clear();
  for (size_t at = 0; at < kMapCells; ++at) {
    const uint8_t flipped = difference[kChangedPlane + at];
    if (flipped == 0) continue;
    const uint8_t before = difference[kBeforePlane + at];
    map.cells[at] = static_cast<TerrainCode>(after ? before ^ flipped : before);
    changed.push_back(static_cast<int>(at));
  }
  return true;
}

}  // namespace

// The map as a step ends is kept as the next one's start, so a key that
// changes nothing (most keys) costs one comparison and no copy; the map is
// taken afresh only where it may have changed between steps (a new history
// for a map just loaded, a step undone or redone).
void begin_step(UndoHistory& history, const TerrainGrid& map) {
  if (history.step_open) return;
  if (history.before_stale) history.before = map;
  history.before_stale = false;
  history.step_open = true;
}

bool end_step(UndoHistory& history, const TerrainGrid& map) {
  if (!history.step_open) return false;
  history.step_open = false;
  if (std::memcmp(history.before.cells.data(), map.cells.data(), kMapCells) == 0) return false;
  Difference difference;
  for (size_t at = 0; at < kMapCells; ++at) {
    const auto before = static_cast<uint8_t>(history.before.cells[at]);
    const auto flipped = static_cast<uint8_t>(before ^ static_cast<uint8_t>(map.cells[at]));
    difference[kChangedPlane + at] = flipped;
    difference[kBeforePlane + at] = flipped != 0 ? before : 0;
  }
  std::vector<uint8_t> step = compressed(difference);
  history.before = map;
  // Whatever was undone is gone once something new is done.
  history.steps.resize(history.steps.size() - history.undone);
  history.undone = 0;
  if (step.empty()) {
    // No memory for the step: the older ones no longer lead back from here.
    history.steps.clear();
    return true;
  }
  history.steps.push_back(std::move(step));
  if (history.steps.size() > kUndoSteps) history.steps.erase(history.steps.begin());
  return true;
}

bool undo_step(UndoHistory& history, TerrainGrid& map, std::vector<int>& changed) {
  end_step(history, map);
  if (history.undone == history.steps.size()) return false;
  const std::vector<uint8_t>& step = history.steps[history.steps.size() - history.undone - 1];
  if (!apply(step, false, map, changed)) return false;
  history.before_stale = true;
  ++history.undone;
  return true;
}

bool redo_step(UndoHistory& history, TerrainGrid& map, std::vector<int>& changed) {
  end_step(history, map);
  if (history.undone == 0) return false;
  const std::vector<uint8_t>& step = history.steps[history.steps.size() - history.undone];
  if (!apply(step, true, map, changed)) return false;
  history.before_stale = true;
  --history.undone;
  return true;
}

}  // namespace grid

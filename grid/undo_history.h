// Undo and redo for the map editors. A step is what one key or one stroke of
// the mouse changed, kept as the cells it changed with their bytes before and
// after, compressed (two planes of the map's size, zero where nothing
// changed), so a step of one cell costs a few hundred bytes and even a
// whole new map a few kilobytes; the last kUndoSteps steps are kept. Undo puts the
// bytes before back, redo the bytes after. A new step forgets the steps that
// were undone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "grid/terrain_grid.h"

namespace grid {

constexpr size_t kUndoSteps = 1000;

struct UndoHistory {
  // Oldest first; the last `undone` of them were undone and can be redone.
  // A vector, not a deque: an empty one allocates nothing, so the programs'
  // state that holds it is zero at load and costs nothing at start-up.
  std::vector<std::vector<uint8_t>> steps;
  size_t undone = 0;
  // The grid as the open step found it; between steps, the grid as the last
  // one left it, unless `before_stale` says the map has changed since (a new
  // history, an undo or a redo).
  TerrainGrid before;
  bool before_stale = true;
  bool step_open = false;
};

// Starts a step from the grid as it is; a step already open goes on.
void begin_step(UndoHistory& history, const TerrainGrid& map);
// Ends the open step: what changed since its start becomes a step; true when
// anything did. Nothing happens when no step is open.
bool end_step(UndoHistory& history, const TerrainGrid& map);
// Takes back the last step not undone; the cells it changed are put into
// changed (indexes into map.cells). False when there is none.
bool undo_step(UndoHistory& history, TerrainGrid& map, std::vector<int>& changed);
// Makes the last undone step again; false when there is none.
bool redo_step(UndoHistory& history, TerrainGrid& map, std::vector<int>& changed);

}  // namespace grid

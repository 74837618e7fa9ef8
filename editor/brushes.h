// The terrain brushes: each changes cells around an anchor (row first)
// through SetCell, replacing only the code it may replace.
#pragma once

namespace qzedit {

// lo + floor((hi - lo) * RND): lo to hi - 1.
int RandomInt(int lo, int hi);
// The distance of two cells, to the nearest whole number (ties to even).
int CellDistance(int r1, int c1, int r2, int c2);

void PaintLandmass(int row, int column, int size);
void PaintForest(int row, int column);
void PaintSwamp(int row, int column);
void PaintRiver(int row, int column);
void PaintMountainRange(int row, int column);
void MountainStep(int row, int column);

// Ten centres of land decorated with ranges, rivers, swamps and forests.
void CreateWorld();

}  // namespace qzedit

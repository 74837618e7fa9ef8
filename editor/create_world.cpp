#include <array>
#include <cstdint>

#include "editor/brushes.h"

namespace qzedit {

namespace {

struct WorldCentre {
  int16_t row, column;
};

constexpr int kCentres = 10;
using WorldCentres = std::array<WorldCentre, kCentres>;

// Five centres in the columns 1 to 36, five in 76 to 112, each row first.
WorldCentres PlaceCentres() {
  WorldCentres centres;
  for (int i = 0; i < kCentres; ++i) {
    const bool first_half = i < kCentres / 2;
    centres[i].row = static_cast<int16_t>(RandomInt(1, 150));
    centres[i].column = static_cast<int16_t>(first_half ? RandomInt(1, 37) : RandomInt(76, 113));
  }
  return centres;
}

// Two big landmasses near each centre, each followed by three groups of
// three small ones at a common point.
void RaiseLand(const WorldCentres& centres) {
  for (const WorldCentre& centre : centres) {
    const int r = centre.row + RandomInt(-10, 10);
    const int c = centre.column + RandomInt(-10, 10);
    for (int big = 0; big < 2; ++big) {
      PaintLandmass(r, c, 40);
      for (int group = 0; group < 3; ++group) {
        const int r2 = r + RandomInt(-20, 20);
        const int c2 = c + RandomInt(-20, 20);
        PaintLandmass(r2, c2, 10);
        PaintLandmass(r2, c2, 12);
        PaintLandmass(r2, c2, 10);
      }
    }
  }
}

// A brush applied `times` times around each centre in turn, at offsets of
// -50 to 49 rows and columns.
void Decorate(const WorldCentres& centres, int times, void (*brush)(int row, int column)) {
  for (const WorldCentre& centre : centres) {
    for (int n = 0; n < times; ++n) {
      const int r = centre.row + RandomInt(-50, 50);
      const int c = centre.column + RandomInt(-50, 50);
      brush(r, c);
    }
  }
}

}  // namespace

// Each step finishes for all centres before the next begins, so every
// decoration takes only the land the earlier steps left.
void CreateWorld() {
  const WorldCentres centres = PlaceCentres();
  RaiseLand(centres);
  Decorate(centres, 8, PaintMountainRange);
  Decorate(centres, 8, PaintRiver);
  Decorate(centres, 8, PaintSwamp);
  Decorate(centres, 5, PaintForest);
}

}  // namespace qzedit

// Positioned, coloured text: how every item of QZMAPGEN's screens is drawn.
#pragma once

#include <span>

namespace mapgen {

// Text colours by their PC numbers.
enum Colour : int {
  kBlue = 1,
  kGreen = 2,
  kCyan = 3,
  kBrown = 6,
  kLightGrey = 7,
  kLightBlue = 9,
  kLightGreen = 10,
  kLightCyan = 11,
  kLightRed = 12,
  kYellow = 14,
  kWhite = 15,
};

// A text of a screen's fixed layout, at its place in its colour.
struct PlacedText {
  int column;
  int row;
  int colour;
  const char* text;
};

void write_at(int column, int row, int colour, const char* text);
// Writes the texts in the order given.
void write_all(std::span<const PlacedText> texts);

}  // namespace mapgen

// Positioned, coloured text: how every item of QZMAPGEN's screens is drawn.
#pragma once

#include <span>

#include "pc/colour_numbers.h"

namespace mapgen {

// Text colours by their PC numbers.
using platform::colours::kBlue;
using platform::colours::kBrown;
using platform::colours::kCyan;
using platform::colours::kGreen;
using platform::colours::kLightBlue;
using platform::colours::kLightCyan;
using platform::colours::kLightGreen;
using platform::colours::kLightGrey;
using platform::colours::kLightRed;
using platform::colours::kWhite;
using platform::colours::kYellow;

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

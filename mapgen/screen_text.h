// Positioned, coloured text: how every item of QZMAPGEN's screens is drawn.
#pragma once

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

void write_at(int column, int row, int colour, const char* text);

}  // namespace mapgen

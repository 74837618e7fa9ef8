#include "ansi/sgr_colors.h"

#include <cstring>
#include <string_view>

#include "pc/pc_palette.h"
#include "pc/text_screen.h"

namespace platform {

namespace {

// clang-format off
// PC colour number (low three bits) to ANSI colour index.
constexpr int kAnsiIndex[8] = {
  0,  // black
  4,  // blue
  2,  // green
  6,  // cyan
  1,  // red
  5,  // magenta
  3,  // brown / yellow
  7,  // light grey / white
};
// Nearest entries of the xterm 256-colour palette (the 6 x 6 x 6 cube from
// 16 and the grey ramp from 232) to the PC colours.
constexpr int kXterm256[16] = {
    16,  // black          0,   0,   0
    19,  // blue           0,   0, 175
    34,  // green          0, 175,   0
    37,  // cyan           0, 175, 175
   124,  // red          175,   0,   0
   127,  // magenta      175,   0, 175
   130,  // brown        175,  95,   0
   248,  // light grey   168, 168, 168
   240,  // dark grey     88,  88,  88
    63,  // light blue    95,  95, 255
    83,  // light green   95, 255,  95
    87,  // light cyan    95, 255, 255
   203,  // light red    255,  95,  95
   207,  // light magenta 255, 95, 255
   227,  // yellow       255, 255,  95
   231,  // white        255, 255, 255
};
// clang-format on

std::string rgb_parameters(const char* selector, int pc_color) {
  Rgb rgb = pc_color_rgb(pc_color);
  return std::string(selector) + ";2;" + std::to_string(rgb.red) + ";" + std::to_string(rgb.green) +
         ";" + std::to_string(rgb.blue);
}

std::string sgr(const std::string& parameters) { return "\x1b[" + parameters + "m"; }

}  // namespace

bool has_24bit_colour(const char* colorterm) {
  return colorterm != nullptr &&
         (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0);
}

Palette palette_from_settings(const char* setting, const char* colorterm, int colours) {
  std::string_view chosen = setting != nullptr ? setting : "";
  if (chosen == "exact") return Palette::exact;
  if (chosen == "ansi") return Palette::ansi16;
  if (has_24bit_colour(colorterm)) return Palette::exact;
  return colours >= 256 ? Palette::indexed256 : Palette::ansi16;
}

int ansi_color_index(int pc_color) { return kAnsiIndex[pc_color & 7]; }

int xterm256_index(int pc_color) { return kXterm256[pc_color & 15]; }

std::string foreground_parameters(int pc_color, Palette palette) {
  if (palette == Palette::exact) return rgb_parameters("38", pc_color);
  if (palette == Palette::indexed256) return "38;5;" + std::to_string(xterm256_index(pc_color));
  int base = (pc_color & 8) != 0 ? 90 : 30;
  return std::to_string(base + ansi_color_index(pc_color));
}

std::string background_parameters(int pc_color, Palette palette) {
  if (palette == Palette::exact) return rgb_parameters("48", pc_color);
  if (palette == Palette::indexed256) return "48;5;" + std::to_string(xterm256_index(pc_color));
  int base = (pc_color & 8) != 0 ? 100 : 40;
  return std::to_string(base + ansi_color_index(pc_color));
}

std::string attribute_change(int from, uint8_t to, Palette palette) {
  bool known = from >= 0;
  bool foreground = !known || (from & 0x0F) != (to & 0x0F);
  bool background = !known || (from & 0xF0) != (to & 0xF0);
  std::string parameters;
  if (foreground) parameters = foreground_parameters(to & 0x0F, palette);
  if (background) {
    if (!parameters.empty()) parameters += ';';
    parameters += background_parameters(to >> 4, palette);
  }
  return parameters.empty() ? std::string() : sgr(parameters);
}

std::string line_attribute(uint8_t attr, Palette palette) {
  std::string parameters = "0";
  if ((attr & 0x0F) != (kDefaultAttribute & 0x0F))
    parameters += ";" + foreground_parameters(attr & 0x0F, palette);
  if ((attr & 0xF0) != (kDefaultAttribute & 0xF0))
    parameters += ";" + background_parameters(attr >> 4, palette);
  return sgr(parameters);
}

}  // namespace platform

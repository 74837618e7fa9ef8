#include "pc_colors.h"

#include <cstring>

#include "text_screen.h"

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

// The colours of the PC's EGA/VGA text palette.
constexpr Rgb kPcRgb[16] = {
  {0x00, 0x00, 0x00},  //  0 black
  {0x00, 0x00, 0xAA},  //  1 blue
  {0x00, 0xAA, 0x00},  //  2 green
  {0x00, 0xAA, 0xAA},  //  3 cyan
  {0xAA, 0x00, 0x00},  //  4 red
  {0xAA, 0x00, 0xAA},  //  5 magenta
  {0xAA, 0x55, 0x00},  //  6 brown
  {0xAA, 0xAA, 0xAA},  //  7 light grey
  {0x55, 0x55, 0x55},  //  8 dark grey
  {0x55, 0x55, 0xFF},  //  9 light blue
  {0x55, 0xFF, 0x55},  // 10 light green
  {0x55, 0xFF, 0xFF},  // 11 light cyan
  {0xFF, 0x55, 0x55},  // 12 light red
  {0xFF, 0x55, 0xFF},  // 13 light magenta
  {0xFF, 0xFF, 0x55},  // 14 yellow
  {0xFF, 0xFF, 0xFF},  // 15 white
};
// clang-format on

std::string rgb_parameters(const char* selector, int pc_color) {
  Rgb rgb = pc_color_rgb(pc_color);
  return std::string(selector) + ";2;" + std::to_string(rgb.red) + ";" + std::to_string(rgb.green) +
         ";" + std::to_string(rgb.blue);
}

std::string sgr(const std::string& parameters) { return "\x1b[" + parameters + "m"; }

}  // namespace

Palette palette_from_setting(const char* value) {
  return value != nullptr && std::strcmp(value, "exact") == 0 ? Palette::exact : Palette::ansi16;
}

int ansi_color_index(int pc_color) { return kAnsiIndex[pc_color & 7]; }

Rgb pc_color_rgb(int pc_color) { return kPcRgb[pc_color & 15]; }

std::string foreground_parameters(int pc_color, Palette palette) {
  if (palette == Palette::exact) return rgb_parameters("38", pc_color);
  int base = (pc_color & 8) != 0 ? 90 : 30;
  return std::to_string(base + ansi_color_index(pc_color));
}

std::string background_parameters(int pc_color, Palette palette) {
  if (palette == Palette::exact) return rgb_parameters("48", pc_color);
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

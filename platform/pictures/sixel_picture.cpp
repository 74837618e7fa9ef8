#include "pictures/sixel_picture.h"

#include <algorithm>
#include <array>
#include <vector>

#include "pc/pc_palette.h"

namespace platform {

namespace {

constexpr int kBandRows = 6;
// Runs this long or longer are written as "!count" and one character.
constexpr int kShortestRun = 4;

void put_run(std::string& out, char sixel, int count) {
  if (count >= kShortestRun) {
    out += "!" + std::to_string(count) + sixel;
  } else {
    out.append(static_cast<size_t>(count), sixel);
  }
}

// Sixel colour components are percentages.
int percent(uint8_t component) { return (component * 100 + 127) / 255; }

}  // namespace

std::string sixel_image(const GraphicsAdapter& adapter, const PixelBox& box) {
  // Aspect 1:1, raster attributes with the image size.
  std::string out =
      "\x1bP0;1;0q\"1;1;" + std::to_string(box.width) + ";" + std::to_string(box.height);
  for (int colour = 0; colour < 16; ++colour) {
    Rgb rgb = standard_colours()[colour == 0 ? adapter.background & 15 : colour];
    out += "#" + std::to_string(colour) + ";2;" + std::to_string(percent(rgb.red)) + ";" +
           std::to_string(percent(rgb.green)) + ";" + std::to_string(percent(rgb.blue));
  }
  const uint8_t* pixels = adapter.visual_pixels();
  std::vector<uint8_t> sixels(static_cast<size_t>(box.width));
  for (int band = box.top; band < box.top + box.height; band += kBandRows) {
    int band_end = std::min(band + kBandRows, box.top + box.height);
    std::array<bool, 16> present{};
    for (int y = band; y < band_end; ++y) {
      for (int x = box.left; x < box.left + box.width; ++x) {
        present[pixels[static_cast<size_t>(y) * adapter.width + x] & 15] = true;
      }
    }
    bool first = true;
    for (int colour = 0; colour < 16; ++colour) {
      if (!present[colour]) continue;
      for (int x = 0; x < box.width; ++x) {
        uint8_t bits = 0;
        for (int y = band; y < band_end; ++y) {
          size_t at = static_cast<size_t>(y) * adapter.width + box.left + x;
          if ((pixels[at] & 15) == colour) bits |= static_cast<uint8_t>(1 << (y - band));
        }
        sixels[static_cast<size_t>(x)] = bits;
      }
      if (!first) out += '$';  // back to the band's start for the next colour
      first = false;
      out += "#" + std::to_string(colour);
      size_t x = 0;
      while (x < sixels.size()) {
        size_t run = 1;
        while (x + run < sixels.size() && sixels[x + run] == sixels[x]) ++run;
        put_run(out, static_cast<char>('?' + sixels[x]), static_cast<int>(run));
        x += run;
      }
    }
    out += '-';
  }
  out += "\x1b\\";
  return out;
}

std::string SixelPicture::image(const GraphicsAdapter& adapter, const PixelBox& box) {
  return sixel_image(adapter, box);
}

std::string SixelPicture::blank_page() { return "\x1b[H\x1b[2J"; }

std::string SixelPicture::removal() { return "\x1b[0m"; }

}  // namespace platform

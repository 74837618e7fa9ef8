#include "pictures/kitty_png.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "pc/pc_palette.h"
#include "pictures/piece_deflate.h"

namespace platform {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr uint8_t kBitDepth = 4;  // sixteen colours, two pixels a byte
constexpr uint8_t kPaletteColourType = 3;
constexpr uint8_t kNoFilter = 0;
constexpr size_t kPieceRows = 16;

void put_u32(std::string& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// Length, type, data and the CRC of type and data.
void put_chunk(std::string& out, const char (&type)[5], const std::string& data) {
  put_u32(out, static_cast<uint32_t>(data.size()));
  const size_t typed = out.size();
  out.append(type, 4);
  out += data;
  const auto* checked = reinterpret_cast<const Bytef*>(out.data() + typed);
  put_u32(out, static_cast<uint32_t>(crc32(0, checked, static_cast<uInt>(data.size() + 4))));
}

std::string header(const IndexedImage& image) {
  std::string data;
  put_u32(data, static_cast<uint32_t>(image.width));
  put_u32(data, static_cast<uint32_t>(image.height));
  data += static_cast<char>(kBitDepth);
  data += static_cast<char>(kPaletteColourType);
  data.append(3, '\0');  // deflate, adaptive filters, not interlaced
  return data;
}

// Colour 0 is the background the screen shows.
std::string palette(const IndexedImage& image) {
  std::string data;
  const auto& colours = standard_colours();
  for (size_t index = 0; index < colours.size(); ++index) {
    const Rgb& colour = colours[index == 0 ? image.background & 15 : index];
    data += static_cast<char>(colour.red);
    data += static_cast<char>(colour.green);
    data += static_cast<char>(colour.blue);
  }
  return data;
}

// The rows, each its filter byte and its pixels two a byte, deflated a few
// rows at a time.
std::string image_data(const IndexedImage& image) {
  const auto width = static_cast<size_t>(image.width);
  const size_t row_bytes = 1 + (width + 1) / 2;
  const auto height = static_cast<size_t>(image.height);
  PieceDeflate deflated(row_bytes * height);
  std::vector<uint8_t> rows(row_bytes * kPieceRows);
  size_t first = 0;
  do {
    const size_t count = std::min(kPieceRows, height - first);
    for (size_t y = 0; y < count; ++y) {
      uint8_t* row = rows.data() + y * row_bytes;
      const uint8_t* pixels = image.colours.data() + (first + y) * width;
      row[0] = kNoFilter;
      for (size_t x = 0; x < width; x += 2) {
        const uint8_t right = x + 1 < width ? pixels[x + 1] & 15 : 0;
        row[1 + x / 2] = static_cast<uint8_t>((pixels[x] & 15) << 4 | right);
      }
    }
    first += count;
    deflated.add(rows.data(), count * row_bytes, first == height);
  } while (first < height);
  return std::move(deflated.packed());
}

}  // namespace

std::string indexed_png(const IndexedImage& image) {
  std::string out(kSignature, sizeof kSignature - 1);
  put_chunk(out, "IHDR", header(image));
  put_chunk(out, "PLTE", palette(image));
  put_chunk(out, "IDAT", image_data(image));
  put_chunk(out, "IEND", "");
  return out;
}

}  // namespace platform

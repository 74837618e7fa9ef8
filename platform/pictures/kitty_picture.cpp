#include "pictures/kitty_picture.h"

#include <algorithm>
#include <array>
#include <vector>

#include "pc/pc_palette.h"
#include "pictures/kitty_png.h"
#include "pictures/piece_deflate.h"

namespace platform {

namespace {

// The terminal takes the image data in pieces of at most this many bytes.
constexpr size_t kChunkBytes = 4096;
// The whole image's id; parts have the ones after it. Every image has one
// placement.
constexpr uint32_t kWholeImage = 1;
constexpr char kPlacement[] = "p=1";
// Parts the terminal may hold before the whole image is sent again in their
// stead: a few hundred kilobytes of its memory at most.
constexpr size_t kMostParts = 128;

std::string apc(const std::string& keys, const std::string& payload) {
  return "\x1b_G" + keys + ";" + payload + "\x1b\\";
}

// Three bytes a pixel, deflated (o=z), the colours turned into bytes a
// piece at a time.
std::string compressed_rgb(const IndexedImage& image) {
  constexpr size_t kPiecePixels = 4096;
  PieceDeflate deflated(image.colours.size() * 3);
  const auto& colours = standard_colours();
  std::array<uint8_t, kPiecePixels * 3> rgb;
  size_t at = 0;
  do {
    const size_t count = std::min(kPiecePixels, image.colours.size() - at);
    for (size_t i = 0; i < count; ++i) {
      const uint8_t colour = image.colours[at + i];
      const Rgb& shown = colours[colour == 0 ? image.background & 15 : colour];
      rgb[3 * i] = shown.red;
      rgb[3 * i + 1] = shown.green;
      rgb[3 * i + 2] = shown.blue;
    }
    at += count;
    deflated.add(rgb.data(), count * 3, at == image.colours.size());
  } while (at < image.colours.size());
  return std::move(deflated.packed());
}

// The command with the image's data (the bytes of its format), in as many
// pieces as it takes.
std::string with_data(const std::string& keys, const std::string& bytes) {
  std::string data = base64(bytes);
  std::string out;
  for (size_t at = 0; at < data.size(); at += kChunkBytes) {
    bool more = at + kChunkBytes < data.size();
    std::string chunk_keys = at == 0 ? keys + "," : std::string();
    out += apc(chunk_keys + (more ? "m=1" : "m=0"), data.substr(at, kChunkBytes));
  }
  return out;
}

std::string size_keys(const IndexedImage& image) {
  return ",s=" + std::to_string(image.width) + ",v=" + std::to_string(image.height);
}

// a=T: sent and placed at the cursor; q=2: no replies; C=1: the cursor
// stays where it is. A part goes as its deflated true colours (f=24, o=z):
// small, and no PNG to make for a key.
std::string placed_image(uint32_t id, const IndexedImage& image) {
  return with_data(
      "a=T,f=24,o=z,q=2,C=1,i=" + std::to_string(id) + "," + kPlacement + size_keys(image),
      compressed_rgb(image));
}

// The whole image as a PNG file (f=100), which holds its own size.
std::string placed_png(uint32_t id, const IndexedImage& image) {
  return with_data("a=T,f=100,q=2,C=1,i=" + std::to_string(id) + "," + kPlacement,
                   indexed_png(image));
}

}  // namespace

std::string base64(const std::string& bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t at = 0; at < bytes.size(); at += 3) {
    size_t left = bytes.size() - at;
    uint32_t group = static_cast<uint8_t>(bytes[at]) << 16;
    if (left > 1) group |= static_cast<uint8_t>(bytes[at + 1]) << 8;
    if (left > 2) group |= static_cast<uint8_t>(bytes[at + 2]);
    out += kDigits[(group >> 18) & 63];
    out += kDigits[(group >> 12) & 63];
    out += left > 1 ? kDigits[(group >> 6) & 63] : '=';
    out += left > 2 ? kDigits[group & 63] : '=';
  }
  return out;
}

std::string KittyPicture::whole_image(const IndexedImage& image) {
  parts_.clear();  // the removal before the whole image took them away
  next_id_ = kWholeImage + 1;
  return placed_png(kWholeImage, image);
}

// Drawn over the whole image and the parts before it (a later image is
// shown above an earlier one); then the parts it covers are deleted (d=I:
// their data too), never uncovering what they hid.
std::string KittyPicture::part_image(const IndexedImage& part, const PixelBox& at) {
  int column = at.left / layout().cell.width + 1;
  int row = at.top / layout().cell.height + 1;
  std::string out = "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H" +
                    placed_image(next_id_, part);
  std::erase_if(parts_, [&](const PlacedPart& placed) {
    if (!at.contains(placed.box)) return false;
    out += apc("a=d,d=I,q=2,i=" + std::to_string(placed.id), "");
    return true;
  });
  parts_.push_back({next_id_++, at});
  return out;
}

bool KittyPicture::has_room_for(size_t parts) const { return parts_.size() + parts <= kMostParts; }

std::string KittyPicture::removal() { return apc("a=d,d=A,q=2", ""); }

}  // namespace platform

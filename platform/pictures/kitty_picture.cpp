#include "pictures/kitty_picture.h"

#include "pictures/picture_area.h"

namespace platform {

namespace {

// The terminal takes the image data in pieces of at most this many bytes.
constexpr size_t kChunkBytes = 4096;
// One image and one placement of it, replaced by every new frame.
constexpr char kImageKeys[] = "i=1,p=1";

std::string apc(const std::string& keys, const std::string& payload) {
  return "\x1b_G" + keys + ";" + payload + "\x1b\\";
}

std::string rgb_bytes(const GraphicsAdapter& adapter, const PixelBox& box) {
  std::string bytes;
  bytes.reserve(static_cast<size_t>(box.width) * box.height * 3);
  for (int y = box.top; y < box.top + box.height; ++y) {
    for (int x = box.left; x < box.left + box.width; ++x) {
      Rgb rgb = adapter.visual_rgb(x, y);
      bytes += static_cast<char>(rgb.red);
      bytes += static_cast<char>(rgb.green);
      bytes += static_cast<char>(rgb.blue);
    }
  }
  return bytes;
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

std::string KittyPicture::image(const GraphicsAdapter& adapter, const PixelBox& box) {
  std::string data = base64(rgb_bytes(adapter, box));
  // q=2: no replies; C=1: the cursor stays where it is.
  std::string keys = std::string("a=T,f=24,q=2,C=1,") + kImageKeys +
                     ",s=" + std::to_string(box.width) + ",v=" + std::to_string(box.height);
  std::string out;
  for (size_t at = 0; at < data.size(); at += kChunkBytes) {
    bool more = at + kChunkBytes < data.size();
    std::string chunk_keys = at == 0 ? keys + "," : std::string();
    out += apc(chunk_keys + (more ? "m=1" : "m=0"), data.substr(at, kChunkBytes));
  }
  return out;
}

std::string KittyPicture::blank_page() { return apc(std::string("a=d,d=i,q=2,") + kImageKeys, ""); }

std::string KittyPicture::removal() { return apc("a=d,d=A,q=2", ""); }

}  // namespace platform

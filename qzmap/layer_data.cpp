#include "qzmap/layer_data.h"

#include <zlib.h>

#include <array>
#include <charconv>
#include <utility>

#include "qzmap/failures.h"
#include "qzmap/printable.h"

namespace qzmap {

namespace {

// Far beyond the 150 x 150 tiles of a map, short of what a crafted stream
// could unpack to.
constexpr size_t kMostBytes = size_t{16} << 20;
constexpr int kZlibWindow = 15;
constexpr int kGzipWindow = 15 + 16;
constexpr int kNoValue = -1;
constexpr int kPadding = -2;

bool is_blank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

// The value of a base64 character, kPadding for '=', kNoValue for others.
int base64_value(char ch) {
  if (ch >= 'A' && ch <= 'Z') return ch - 'A';
  if (ch >= 'a' && ch <= 'z') return ch - 'a' + 26;
  if (ch >= '0' && ch <= '9') return ch - '0' + 52;
  if (ch == '+') return 62;
  if (ch == '/') return 63;
  if (ch == '=') return kPadding;
  return kNoValue;
}

std::string base64_bytes(std::string_view text) {
  std::string bytes;
  uint32_t bits = 0;
  int bit_count = 0;
  bool padded = false;
  for (const char ch : text) {
    if (is_blank(ch)) continue;
    const int value = base64_value(ch);
    if (value == kNoValue)
      throw Failure("the layer data is not base64: it holds " + printable(std::string(1, ch)));
    if (value == kPadding) {
      padded = true;
      continue;
    }
    if (padded) throw Failure("the layer data is not base64: it goes on after its end");
    bits = (bits << 6) | static_cast<uint32_t>(value);
    bit_count += 6;
    if (bit_count >= 8) {
      bit_count -= 8;
      bytes += static_cast<char>((bits >> bit_count) & 0xFF);
    }
  }
  return bytes;
}

std::string inflated(const std::string& packed, int window, const std::string& compression) {
  z_stream stream{};
  if (inflateInit2(&stream, window) != Z_OK)
    throw Failure("cannot unpack the layer data: out of memory");
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
  stream.avail_in = static_cast<uInt>(packed.size());
  std::string bytes;
  std::array<char, 65536> buffer{};
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
    stream.avail_out = static_cast<uInt>(buffer.size());
    result = inflate(&stream, Z_NO_FLUSH);
    bytes.append(buffer.data(), buffer.size() - stream.avail_out);
    if (bytes.size() > kMostBytes) result = Z_BUF_ERROR;
    if (result == Z_OK && stream.avail_in == 0 && stream.avail_out != 0) result = Z_BUF_ERROR;
  }
  inflateEnd(&stream);
  if (result != Z_STREAM_END)
    throw Failure("the layer data is not " + compression + " data, or it is cut short");
  return bytes;
}

}  // namespace

std::vector<uint32_t> csv_tiles(std::string_view text) {
  std::vector<uint32_t> tiles;
  text = trimmed(text);
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view number = trimmed(text.substr(0, comma));
    uint32_t gid = 0;
    const char* end = number.data() + number.size();
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage): from_chars is given the end.
    auto [stop, error] = std::from_chars(number.data(), end, gid);
    if (number.empty() || error != std::errc() || stop != end)
      throw Failure("the layer data holds " + printable(std::string(number)) +
                    " where a tile number belongs");
    tiles.push_back(gid);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return tiles;
}

std::vector<uint32_t> base64_tiles(std::string_view text, const std::string& compression) {
  std::string bytes = base64_bytes(text);
  if (compression == "zlib") {
    bytes = inflated(bytes, kZlibWindow, compression);
  } else if (compression == "gzip") {
    bytes = inflated(bytes, kGzipWindow, compression);
  } else if (!compression.empty()) {
    throw Failure("the layer data is compressed with " + printable(compression) +
                  ", which qzmap cannot read (it reads zlib, gzip or none)");
  }
  if (bytes.size() % 4 != 0) throw Failure("the layer data does not hold whole tile numbers");
  std::vector<uint32_t> tiles(bytes.size() / 4);
  for (size_t tile = 0; tile < tiles.size(); ++tile) {
    uint32_t gid = 0;
    for (int byte = 3; byte >= 0; --byte)
      gid = (gid << 8) | static_cast<uint8_t>(bytes[4 * tile + static_cast<size_t>(byte)]);
    tiles[tile] = gid;
  }
  return tiles;
}

void add_layer(TiledMap& map, std::string name,
               const std::function<std::vector<uint32_t>()>& read_tiles) {
  TiledLayer layer;
  layer.name = std::move(name);
  try {
    layer.gids = read_tiles();
  } catch (const Failure& failure) {
    throw Failure("layer " + printable(layer.name) + ": " + failure.what());
  }
  map.layers.push_back(std::move(layer));
}

}  // namespace qzmap

#include "image/palette_png.h"

#include <array>
#include <csetjmp>
#include <cstring>
#include <span>
#include <vector>

#include "image/deflate_library.h"
#include "image/png_library.h"

namespace platform {

namespace {

// Busy rows repeated in a run at least this long are stored as their
// difference from the row above, all zeros; in shorter runs deflate does
// better with the copies themselves (measured on maps at every scale from 1
// to 20).
constexpr int kDifferenceRunRows = 8;
// How a row is stored.
enum class RowKind : uint8_t { fresh, copy, difference };

// A row of few runs of a colour (a text screen's blank line or frame side)
// is cheap to deflate as itself, and its difference's filter byte would only
// break its long runs; a busy row (a map's) is left to the difference.
constexpr int kBusyRowRuns = 16;

bool busy(const uint8_t* row, size_t width) {
  int runs = 1;
  for (size_t x = 1; x < width && runs <= kBusyRowRuns; ++x) runs += row[x] != row[x - 1];
  return runs > kBusyRowRuns;
}

std::vector<RowKind> row_kinds(const PalettePicture& picture) {
  const size_t width = size_t(picture.width);
  std::vector<RowKind> kinds(size_t(picture.height), RowKind::fresh);
  int first = 0;
  while (first < picture.height) {
    const uint8_t* row = picture.pixels.data() + size_t(first) * width;
    int end = first + 1;
    while (end < picture.height &&
           std::memcmp(picture.pixels.data() + size_t(end) * width, row, width) == 0)
      ++end;
    const RowKind repeat =
        end - first >= kDifferenceRunRows && busy(row, width) ? RowKind::difference : RowKind::copy;
    for (int y = first + 1; y < end; ++y) kinds[size_t(y)] = repeat;
    first = end;
  }
  return kinds;
}

// zlib's level and strategy. The smallest is zlib's most thorough search
// for repeats, as `optipng -o2` ends up with; on a picture whose neighbours
// mostly differ (a map a pixel a cell), literals favoured over short
// matches (Z_FILTERED) make it smaller still, elsewhere larger.
struct Compression {
  int level;
  int strategy;
};
constexpr int kDefaultStrategy = 0;
constexpr int kFilteredStrategy = 1;
constexpr Compression kFastest{1, kDefaultStrategy};
constexpr int kSmallestLevel = 9;
// Below this share of pixels like the one left of them, Z_FILTERED (measured
// on maps at scales 1 to 20, text screens and the graphics pages).
constexpr double kMostlyDifferent = 0.9;
// Up to this many bytes of rows (a map up to scale 3, a text screen, a VGA
// page) libdeflate's level below makes the smallest pictures within 1 % of
// zlib's most thorough search in a fifth of its time; on bigger ones (a map
// at scale 4 and up, whose like rows lie far apart) it falls 3 to 18 % behind,
// and zlib keeps them.
constexpr size_t kLibdeflateMostBytes = 160'000;
constexpr int kLibdeflateLevel = 9;

// A repeated row has what the row it repeats has; only fresh rows are
// looked at.
Compression smallest_for(const PalettePicture& picture, const std::vector<RowKind>& kinds) {
  size_t alike = 0;
  size_t row_alike = 0;
  const auto width = static_cast<size_t>(picture.width);
  for (size_t y = 0; y < kinds.size(); ++y) {
    if (kinds[y] == RowKind::fresh) {
      const uint8_t* pixels = picture.pixels.data() + y * width;
      row_alike = 0;
      for (size_t x = 1; x < width; ++x) row_alike += pixels[x] == pixels[x - 1];
    }
    alike += row_alike;
  }
  const double pairs = double(picture.height) * double(width - 1);
  const bool mostly_different = pairs > 0 && double(alike) < kMostlyDifferent * pairs;
  return {kSmallestLevel, mostly_different ? kFilteredStrategy : kDefaultStrategy};
}

// The used palette entries, renumbered in their order, and the bits a pixel
// they need.
struct Packing {
  std::vector<png_color> colours;
  std::array<uint8_t, 256> entry{};
  int bit_depth = 8;
};

Packing packing_of(const PalettePicture& picture, const std::vector<RowKind>& kinds) {
  std::array<bool, 256> used{};
  const auto width = static_cast<size_t>(picture.width);
  for (size_t y = 0; y < kinds.size(); ++y) {
    if (kinds[y] != RowKind::fresh) continue;
    for (uint8_t pixel : picture.pixels.subspan(y * width, width)) used[pixel] = true;
  }
  Packing packing;
  for (size_t index = 0; index < picture.palette.size(); ++index) {
    if (!used[index]) continue;
    packing.entry[index] = static_cast<uint8_t>(packing.colours.size());
    const Rgb colour = picture.palette[index];
    packing.colours.push_back({colour.red, colour.green, colour.blue});
  }
  const size_t count = packing.colours.size();
  packing.bit_depth = count <= 2 ? 1 : count <= 4 ? 2 : count <= 16 ? 4 : 8;
  return packing;
}

void pack_row(const uint8_t* pixels, int width, const Packing& packing, std::span<uint8_t> row) {
  const int depth = packing.bit_depth;
  const int per_byte = 8 / depth;
  int x = 0;
  for (uint8_t& byte : row) {
    unsigned value = 0;
    for (int slot = 0; slot < per_byte; ++slot, ++x) {
      value <<= depth;
      if (x < width) value |= packing.entry[pixels[x]];
    }
    byte = static_cast<uint8_t>(value);
  }
}

[[noreturn]] void jump_back(png_structp write, png_const_charp) {
  std::longjmp(*static_cast<std::jmp_buf*>(png_library()->get_error_ptr(write)), 1);
}

// The warnings are about settings this file makes; nothing to tell a user.
void ignore_warning(png_structp, png_const_charp) {}

// The rows as they are stored: each its filter's byte, then the row packed,
// or zeros where it is the difference from the row above.
std::vector<uint8_t> stored_rows(const PalettePicture& picture, const Packing& packing,
                                 const std::vector<RowKind>& kinds, size_t row_bytes) {
  std::vector<uint8_t> rows(size_t(picture.height) * (row_bytes + 1));
  uint8_t* stored = rows.data();
  for (int y = 0; y < picture.height; ++y, stored += row_bytes + 1) {
    const RowKind kind = kinds[size_t(y)];
    stored[0] = kind == RowKind::difference ? PNG_FILTER_VALUE_UP : PNG_FILTER_VALUE_NONE;
    if (kind == RowKind::difference) continue;
    if (kind == RowKind::copy) {
      std::memcpy(stored + 1, stored - row_bytes, row_bytes);
      continue;
    }
    std::span<uint8_t> row(stored + 1, row_bytes);
    pack_row(picture.pixels.data() + size_t(y) * size_t(picture.width), picture.width, packing,
             row);
  }
  return rows;
}

// The stored rows as one zlib stream by libdeflate; nothing when it is not
// installed or fails.
std::vector<uint8_t> libdeflate_stream(const std::vector<uint8_t>& rows) {
  const DeflateLibrary* deflate = deflate_library();
  if (deflate == nullptr) return {};
  libdeflate_compressor* compressor = deflate->alloc_compressor(kLibdeflateLevel);
  if (compressor == nullptr) return {};
  std::vector<uint8_t> stream(deflate->zlib_compress_bound(compressor, rows.size()));
  stream.resize(
      deflate->zlib_compress(compressor, rows.data(), rows.size(), stream.data(), stream.size()));
  deflate->free_compressor(compressor);
  return stream;
}

void write_header(const PngLibrary& png, png_structp write, png_infop info, std::FILE* file,
                  const PalettePicture& picture, const Packing& packing) {
  png.init_io(write, file);
  png.set_IHDR(write, info, png_uint_32(picture.width), png_uint_32(picture.height),
               packing.bit_depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png.set_PLTE(write, info, packing.colours.data(), int(packing.colours.size()));
  png.set_sRGB(write, info, PNG_sRGB_INTENT_PERCEPTUAL);
}

// libpng reports a failure by jumping back into this frame, so nothing here
// owns memory: whatever it would leave behind belongs to the caller.
bool encode(const PngLibrary& png, std::jmp_buf& failed, png_structp write, png_infop info,
            std::FILE* file, const PalettePicture& picture, const Packing& packing,
            const std::vector<RowKind>& kinds, Compression compression, std::vector<uint8_t>& row) {
  if (setjmp(failed) != 0) return false;
  write_header(png, write, info, file, picture, packing);
  png.set_compression_level(write, compression.level);
  png.set_compression_strategy(write, compression.strategy);
  // The first row is written with both filters named, so libpng keeps the
  // row above for the rows that need it (above the first there are only
  // zeros, and None wins); each later row names its own.
  png.set_filter(write, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE | PNG_FILTER_UP);
  png.write_info(write, info);
  for (int y = 0; y < picture.height; ++y) {
    const RowKind kind = kinds[size_t(y)];
    if (y > 0) {
      png.set_filter(write, PNG_FILTER_TYPE_BASE,
                     kind == RowKind::difference ? PNG_FILTER_UP : PNG_FILTER_NONE);
    }
    // A repeated row is the row already packed.
    if (kind == RowKind::fresh) {
      pack_row(picture.pixels.data() + size_t(y) * size_t(picture.width), picture.width, packing,
               row);
    }
    png.write_row(write, row.data());
  }
  png.write_end(write, info);
  return true;
}

// The same file with its image data deflated beforehand: libpng writes the
// header and the chunks around it.
bool encode_deflated(const PngLibrary& png, std::jmp_buf& failed, png_structp write,
                     png_infop info, std::FILE* file, const PalettePicture& picture,
                     const Packing& packing, const std::vector<uint8_t>& stream) {
  if (setjmp(failed) != 0) return false;
  write_header(png, write, info, file, picture, packing);
  png.write_info(write, info);
  png.write_chunk(write, reinterpret_cast<png_const_bytep>("IDAT"), stream.data(), stream.size());
  png.write_chunk(write, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
  return true;
}

}  // namespace

bool write_palette_png(std::FILE* file, const PalettePicture& picture, PngCompression compression) {
  const PngLibrary* png = png_library();
  if (png == nullptr || picture.width <= 0 || picture.height <= 0) return false;
  const std::vector<RowKind> kinds = row_kinds(picture);
  const Packing packing = packing_of(picture, kinds);
  std::vector<uint8_t> row((size_t(picture.width) * size_t(packing.bit_depth) + 7) / 8);
  std::vector<uint8_t> stream;
  if (compression == PngCompression::smallest &&
      size_t(picture.height) * (row.size() + 1) <= kLibdeflateMostBytes) {
    stream = libdeflate_stream(stored_rows(picture, packing, kinds, row.size()));
  }
  std::jmp_buf failed;
  png_structp write =
      png->create_write_struct(PNG_LIBPNG_VER_STRING, &failed, jump_back, ignore_warning);
  if (write == nullptr) return false;
  png_infop info = png->create_info_struct(write);
  const bool written =
      info != nullptr &&
      (stream.empty()
           ? encode(*png, failed, write, info, file, picture, packing, kinds,
                    compression == PngCompression::smallest ? smallest_for(picture, kinds) : kFastest,
                    row)
           : encode_deflated(*png, failed, write, info, file, picture, packing, stream));
  png->destroy_write_struct(&write, &info);
  return written && std::fflush(file) == 0 && !std::ferror(file);
}

}  // namespace platform

#include "image/palette_png.h"

#include <zlib.h>

#include <array>
#include <csetjmp>
#include <cstring>
#include <span>
#include <vector>

#include "image/deflate_library.h"
#include "image/png_library.h"

namespace platform {

namespace {

// Busy rows repeated in a run at least this long are by default stored as
// their difference from the row above, all zeros; in shorter runs deflate
// does better with the copies themselves (measured on maps at every scale
// from 1 to 20, and the screenshots).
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

// Each row's first row of its run and the run's length, top to bottom.
struct RowRun {
  int first;
  int rows;
};

std::vector<RowRun> row_runs(const PalettePicture& picture) {
  const size_t width = size_t(picture.width);
  std::vector<RowRun> runs;
  int first = 0;
  while (first < picture.height) {
    const uint8_t* row = picture.pixels.data() + size_t(first) * width;
    int end = first + 1;
    while (end < picture.height &&
           std::memcmp(picture.pixels.data() + size_t(end) * width, row, width) == 0)
      ++end;
    runs.push_back({first, end - first});
    first = end;
  }
  return runs;
}

// The rows of a picture enlarged N times (a map of N x N pixels a cell) come
// in runs of N, the last perhaps cut short; 0 for any other picture.
int enlargement(const std::vector<RowRun>& runs) {
  const int rows = runs.front().rows;
  for (size_t run = 1; run < runs.size(); ++run) {
    const bool last = run + 1 == runs.size();
    if (last ? runs[run].rows > rows : runs[run].rows != rows) return 0;
  }
  return rows;
}

std::vector<RowKind> row_kinds(const PalettePicture& picture, const std::vector<RowRun>& runs,
                               int difference_run_rows) {
  const size_t width = size_t(picture.width);
  std::vector<RowKind> kinds(size_t(picture.height), RowKind::fresh);
  for (const RowRun& run : runs) {
    const uint8_t* row = picture.pixels.data() + size_t(run.first) * width;
    const RowKind repeat =
        run.rows >= difference_run_rows && busy(row, width) ? RowKind::difference : RowKind::copy;
    for (int y = run.first + 1; y < run.first + run.rows; ++y) kinds[size_t(y)] = repeat;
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
constexpr int kSmallestLevel = 9;
// Below this share of pixels like the one left of them, Z_FILTERED (measured
// on maps at scales 1 to 20, text screens and the graphics pages).
constexpr double kMostlyDifferent = 0.9;
// Up to this many bytes of rows (a map at scale 1, a text screen, a VGA
// page) libdeflate's level below makes the smallest pictures within 1 % of
// zlib's most thorough search in a fifth of its time; on bigger ones (a map
// at scale 5) it falls behind.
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
  return {kSmallestLevel, mostly_different ? Z_FILTERED : Z_DEFAULT_STRATEGY};
}

// zlib's search, as deflateTune takes it; no chain is the level's own.
struct ZlibSearch {
  int good = 0;
  int lazy = 0;
  int nice = 0;
  int chain = 0;
};

// How the stored rows are deflated into the smallest file.
struct Deflation {
  int difference_run_rows = kDifferenceRunRows;
  bool libdeflate = false;
  Compression zlib{kSmallestLevel, Z_DEFAULT_STRATEGY};
  int window_bits = MAX_WBITS;
  ZlibSearch search;
  // The zlib strategy is the picture's own (smallest_for).
  bool own_strategy = false;
};

// An enlarged map's like rows lie N rows apart and its pixels come in runs
// of N, where zlib's most thorough search spends most of its time among
// candidates that cannot win. Where it was found, an enlargement has a
// search that keeps it within 1 % of `optipng -o2` in a fraction of the time
// (measured on generated worlds at every scale from 1 to 20):
// - 2: a window of a few runs of rows and literals favoured;
// - 3 and 7: libdeflate on every repeated row stored as its difference;
// - 4: a window of several runs of rows and a short search;
// - 6 and from 8: zlib's greedy matching over every string, searched far
//   enough to reach the row above through a difference's zeros.
// The others (1, 5) keep the thorough search.
Deflation deflation_for(const PalettePicture& picture, const std::vector<RowRun>& runs,
                        size_t row_bytes, bool libdeflate_allowed) {
  const int enlarged = enlargement(runs);
  const size_t stored_bytes = size_t(picture.height) * (row_bytes + 1);
  Deflation deflation;
  if (enlarged == 2) {
    deflation.zlib = {kSmallestLevel, Z_FILTERED};
    deflation.window_bits = 10;
    deflation.search = {8, 16, 128, 128};
  } else if ((enlarged == 3 || enlarged == 7) && libdeflate_allowed) {
    deflation.libdeflate = true;
    deflation.difference_run_rows = 2;
  } else if (enlarged == 4) {
    deflation.window_bits = 13;
    deflation.search = {8, 16, 128, 256};
  } else if (enlarged == 6 || enlarged >= 8) {
    constexpr int kGreedyLevel = 3;
    // Each byte of a difference's zeros is a candidate on the way to the
    // row above; a quarter more finds the rows that match across a change.
    const int stored_row = int(row_bytes + 1);
    deflation.zlib.level = kGreedyLevel;
    deflation.search = {32, 258, 258, stored_row + stored_row / 4};
  } else {
    deflation.libdeflate = libdeflate_allowed && stored_bytes <= kLibdeflateMostBytes;
    deflation.own_strategy = true;
  }
  return deflation;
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

// The rows as they are stored, one at a time: each its filter's byte, then
// the row packed, or zeros where it is the difference from the row above.
class StoredRows {
 public:
  StoredRows(const PalettePicture& picture, const Packing& packing,
             const std::vector<RowKind>& kinds, size_t row_bytes)
      : picture_(picture),
        packing_(packing),
        kinds_(kinds),
        packed_(row_bytes + 1),
        difference_(row_bytes + 1) {
    packed_[0] = PNG_FILTER_VALUE_NONE;
    difference_[0] = PNG_FILTER_VALUE_UP;
  }

  // Row y's bytes, good until the next row is asked for; rows are asked for
  // top to bottom.
  std::span<const uint8_t> row(int y) {
    const RowKind kind = kinds_[size_t(y)];
    if (kind == RowKind::difference) return difference_;
    // A copy repeats the row last packed, the first of its run.
    if (kind == RowKind::fresh) {
      pack_row(picture_.pixels.data() + size_t(y) * size_t(picture_.width), picture_.width,
               packing_, std::span<uint8_t>(packed_).subspan(1));
    }
    return packed_;
  }

 private:
  const PalettePicture& picture_;
  const Packing& packing_;
  const std::vector<RowKind>& kinds_;
  std::vector<uint8_t> packed_;
  std::vector<uint8_t> difference_;
};

std::vector<uint8_t> all_stored_rows(const PalettePicture& picture, StoredRows& stored) {
  std::vector<uint8_t> rows;
  for (int y = 0; y < picture.height; ++y) {
    const std::span<const uint8_t> row = stored.row(y);
    rows.insert(rows.end(), row.begin(), row.end());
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

// The stored rows as one zlib stream, handed to zlib a row at a time; the
// stream is a few per cent of the rows, so it starts small and grows.
// Nothing when zlib fails.
std::vector<uint8_t> zlib_stream(const PalettePicture& picture, StoredRows& stored,
                                 const Deflation& deflation, Compression compression) {
  constexpr int kMostMemory = 9;
  constexpr size_t kFirstOutput = 64 * 1024;
  z_stream stream{};
  if (deflateInit2(&stream, compression.level, Z_DEFLATED, deflation.window_bits, kMostMemory,
                   compression.strategy) != Z_OK)
    return {};
  const ZlibSearch& search = deflation.search;
  if (search.chain > 0) deflateTune(&stream, search.good, search.lazy, search.nice, search.chain);
  std::vector<uint8_t> deflated(kFirstOutput);
  int status = Z_OK;
  for (int y = 0; y < picture.height && status == Z_OK; ++y) {
    const std::span<const uint8_t> row = stored.row(y);
    // zlib reads but does not change its input.
    stream.next_in = const_cast<uint8_t*>(row.data());
    stream.avail_in = uInt(row.size());
    const int flush = y + 1 == picture.height ? Z_FINISH : Z_NO_FLUSH;
    do {
      if (stream.total_out == deflated.size()) deflated.resize(deflated.size() * 2);
      stream.next_out = deflated.data() + stream.total_out;
      stream.avail_out = uInt(deflated.size() - stream.total_out);
      status = deflate(&stream, flush);
    } while (status == Z_OK && (stream.avail_out == 0 || (flush == Z_FINISH)));
  }
  deflated.resize(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END) deflated.clear();
  return deflated;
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

// The file with its image data deflated beforehand: libpng writes the
// header and the chunks around it. It reports a failure by jumping back into
// this frame, so nothing here owns memory: whatever it would leave behind
// belongs to the caller.
bool encode_deflated(const PngLibrary& png, std::jmp_buf& failed, png_structp write, png_infop info,
                     std::FILE* file, const PalettePicture& picture, const Packing& packing,
                     const std::vector<uint8_t>& stream) {
  if (setjmp(failed) != 0) return false;
  write_header(png, write, info, file, picture, packing);
  png.write_info(write, info);
  png.write_chunk(write, reinterpret_cast<png_const_bytep>("IDAT"), stream.data(), stream.size());
  png.write_chunk(write, reinterpret_cast<png_const_bytep>("IEND"), nullptr, 0);
  return true;
}

}  // namespace

bool write_palette_png(std::FILE* file, const PalettePicture& picture, bool libdeflate_allowed) {
  const PngLibrary* png = png_library();
  if (png == nullptr || picture.width <= 0 || picture.height <= 0) return false;
  const std::vector<RowRun> runs = row_runs(picture);
  // The bits a pixel come from the colours, which the row kinds do not
  // change: the kinds by default are enough for the packing.
  const Packing packing = packing_of(picture, row_kinds(picture, runs, kDifferenceRunRows));
  const size_t row_bytes = (size_t(picture.width) * size_t(packing.bit_depth) + 7) / 8;
  const Deflation deflation = deflation_for(picture, runs, row_bytes, libdeflate_allowed);
  const std::vector<RowKind> kinds = row_kinds(picture, runs, deflation.difference_run_rows);
  // Rows are made top to bottom once for each compressor that takes them.
  std::vector<uint8_t> stream;
  if (deflation.libdeflate) {
    StoredRows stored(picture, packing, kinds, row_bytes);
    stream = libdeflate_stream(all_stored_rows(picture, stored));
  }
  if (stream.empty()) {
    StoredRows stored(picture, packing, kinds, row_bytes);
    stream =
        zlib_stream(picture, stored, deflation,
                    deflation.own_strategy || deflation.libdeflate ? smallest_for(picture, kinds)
                                                                   : deflation.zlib);
  }
  if (stream.empty()) return false;
  std::jmp_buf failed;
  png_structp write =
      png->create_write_struct(PNG_LIBPNG_VER_STRING, &failed, jump_back, ignore_warning);
  if (write == nullptr) return false;
  png_infop info = png->create_info_struct(write);
  const bool written =
      info != nullptr && encode_deflated(*png, failed, write, info, file, picture, packing, stream);
  png->destroy_write_struct(&write, &info);
  return written && std::fflush(file) == 0 && !std::ferror(file);
}

}  // namespace platform

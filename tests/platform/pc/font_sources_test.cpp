// The glyph tables against sources that share nothing with their generator:
// the PC font files rasterised here by FreeType at their exact size, each
// code found through the C library's own code page 437 converter, and the
// 8 x 16 set also against the VGA console font of the Linux console.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <iconv.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pc/pc_fonts.h"

namespace {

using Glyph = std::vector<uint8_t>;  // one byte per pixel row, leftmost pixel in the top bit

struct FontFile {
  const char* name;
  const char* path;
  int height;
  const uint8_t* (*table)(int code);
};

// clang-format off
const FontFile kFontFiles[] = {
  {"8x8",  QZ_FONT_8X8,  8,  [](int code) { return platform::kFont8x8[code]; }},
  {"8x14", QZ_FONT_8X14, 14, [](int code) { return platform::kFont8x14[code]; }},
  {"8x16", QZ_FONT_8X16, 16, [](int code) { return platform::kFont8x16[code]; }},
};
// clang-format on

void PrintTo(const FontFile& font, std::ostream* out) { *out << font.name; }

Glyph table_glyph(const FontFile& font, int code) {
  const uint8_t* rows = font.table(code);
  return Glyph(rows, rows + font.height);
}

// The character the C library's converter gives a code page 437 byte.
std::optional<char32_t> unicode_of(uint8_t code) {
  iconv_t converter = iconv_open("UTF-32LE", "CP437");
  if (converter == iconv_t(-1)) return std::nullopt;
  char in = static_cast<char>(code);
  std::array<unsigned char, 4> out{};
  char* in_at = &in;
  char* out_at = reinterpret_cast<char*>(out.data());
  size_t in_left = 1, out_left = out.size();
  size_t converted = iconv(converter, &in_at, &in_left, &out_at, &out_left);
  iconv_close(converter);
  if (converted == size_t(-1)) return std::nullopt;
  return char32_t(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
}

class FreeTypeFont {
 public:
  explicit FreeTypeFont(const FontFile& font) : height_(font.height) {
    if (FT_Init_FreeType(&library_) != 0 || FT_New_Face(library_, font.path, 0, &face_) != 0) {
      return;
    }
    // One font unit in a hundred is one pixel of these fonts.
    FT_Set_Pixel_Sizes(face_, 0, face_->units_per_EM / 100);
    ascender_ = int(face_->size->metrics.ascender >> 6);
  }
  ~FreeTypeFont() {
    if (face_ != nullptr) FT_Done_Face(face_);
    if (library_ != nullptr) FT_Done_FreeType(library_);
  }
  FreeTypeFont(const FreeTypeFont&) = delete;
  FreeTypeFont& operator=(const FreeTypeFont&) = delete;

  bool loaded() const { return face_ != nullptr; }

  Glyph glyph(char32_t character) const {
    Glyph rows(height_, 0);
    if (FT_Load_Char(face_, character, FT_LOAD_DEFAULT) != 0) return rows;
    if (FT_Render_Glyph(face_->glyph, FT_RENDER_MODE_MONO) != 0) return rows;
    const FT_Bitmap& bitmap = face_->glyph->bitmap;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
      for (unsigned x = 0; x < bitmap.width; ++x) {
        if ((bitmap.buffer[y * bitmap.pitch + x / 8] >> (7 - x % 8) & 1) == 0) continue;
        int row = ascender_ - face_->glyph->bitmap_top + int(y);
        int column = face_->glyph->bitmap_left + int(x);
        if (row >= 0 && row < height_ && column >= 0 && column < 8) {
          rows[row] |= uint8_t(0x80 >> column);
        }
      }
    }
    return rows;
  }

 private:
  int height_;
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  int ascender_ = 0;
};

class FontSourcesTest : public ::testing::TestWithParam<FontFile> {};

TEST_P(FontSourcesTest, EveryPrintableCodeIsTheFontFilesGlyph) {
  const FontFile& font = GetParam();
  FreeTypeFont file(font);
  ASSERT_TRUE(file.loaded()) << font.path;
  int compared = 0;
  for (int code = 32; code < 256; ++code) {
    // The converter gives the control characters for 0-31 and 127, which
    // the fonts do not draw; the console font below covers those codes.
    std::optional<char32_t> character = unicode_of(uint8_t(code));
    if (!character || *character == 0x7F) continue;
    EXPECT_EQ(table_glyph(font, code), file.glyph(*character)) << "code " << code;
    ++compared;
  }
  EXPECT_GE(compared, 200) << "the converter knows too few codes to compare";
}

INSTANTIATE_TEST_SUITE_P(Fonts, FontSourcesTest, ::testing::ValuesIn(kFontFiles),
                         [](const auto& info) { return std::string("Font") + info.param.name; });

// The 256 glyphs of a PSF 1 console font with 8 x 16 cells, empty when the
// file cannot be read.
std::vector<Glyph> console_font(const char* path) {
  gzFile file = gzopen(path, "rb");
  if (file == nullptr) return {};
  std::array<uint8_t, 4> header{};
  std::vector<Glyph> glyphs;
  if (gzread(file, header.data(), header.size()) == int(header.size()) && header[0] == 0x36 &&
      header[1] == 0x04 && header[3] == 16) {
    for (int code = 0; code < 256; ++code) {
      Glyph rows(16);
      if (gzread(file, rows.data(), 16) != 16) break;
      glyphs.push_back(rows);
    }
  }
  gzclose(file);
  return glyphs.size() == 256 ? glyphs : std::vector<Glyph>{};
}

// The Linux console draws these codes in its own way (a narrower zero, other
// Greek letters, ...); every other glyph of the IBM VGA set is the same in
// both fonts.
constexpr std::array<int, 33> kConsoleRedrawn = {
    29,  45,  48,  64,  77,  84,  86,  87,  88,  89,  90,  109, 118, 119, 120, 145, 155,
    157, 158, 171, 172, 224, 226, 227, 228, 229, 231, 232, 233, 234, 237, 238, 244};

TEST(ConsoleFontTest, TheVgaSetIsTheConsoleFontButForItsRedrawnGlyphs) {
  std::vector<Glyph> console = console_font(QZ_CONSOLE_FONT_8X16);
  ASSERT_EQ(console.size(), 256u) << "cannot read " << QZ_CONSOLE_FONT_8X16;
  const FontFile& vga = kFontFiles[2];
  for (int code = 0; code < 256; ++code) {
    bool redrawn =
        std::find(kConsoleRedrawn.begin(), kConsoleRedrawn.end(), code) != kConsoleRedrawn.end();
    if (!redrawn) {
      EXPECT_EQ(table_glyph(vga, code), console[code]) << "code " << code;
    }
  }
}

}  // namespace

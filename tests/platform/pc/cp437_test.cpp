#include "pc/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace platform {
namespace {

// The C library's own CP437 table, as an independent witness.
std::string iconv_cp437_to_utf8(uint8_t code) {
  iconv_t converter = iconv_open("UTF-8", "CP437");
  if (converter == reinterpret_cast<iconv_t>(-1)) return "iconv has no CP437";
  char in[1] = {static_cast<char>(code)};
  char out[8] = {};
  char* in_at = in;
  char* out_at = out;
  size_t in_left = sizeof in;
  size_t out_left = sizeof out;
  size_t result = iconv(converter, &in_at, &in_left, &out_at, &out_left);
  iconv_close(converter);
  if (result == static_cast<size_t>(-1)) return "not converted";
  return std::string(out, out_at);
}

TEST(Cp437, UpperHalfAgreesWithIconv) {
  for (int code = 128; code < 256; ++code) {
    EXPECT_EQ(cp437_to_utf8(static_cast<uint8_t>(code)), iconv_cp437_to_utf8(code))
        << "code " << code;
  }
}

// Below 32 and at 127 the table holds the glyphs the PC drew, where iconv
// has control characters.
TEST(Cp437, ControlCodesAreGlyphs) {
  EXPECT_EQ(cp437_to_unicode(1), U'☺');
  EXPECT_EQ(cp437_to_unicode(3), U'♥');
  EXPECT_EQ(cp437_to_unicode(26), U'→');
  EXPECT_EQ(cp437_to_unicode(127), U'⌂');
  EXPECT_EQ(cp437_to_unicode(157), U'¥');
  EXPECT_EQ(cp437_to_unicode(205), U'═');
  EXPECT_EQ(cp437_to_utf8(157), "¥");
  EXPECT_EQ(cp437_to_utf8(205), "═");
  EXPECT_EQ(cp437_to_utf8(0), " ");
}

TEST(Cp437, EveryCodeButZeroRoundTrips) {
  for (int code = 1; code < 256; ++code) {
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(static_cast<uint8_t>(code))), code)
        << "code " << code;
  }
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoCode) {
  EXPECT_EQ(unicode_to_cp437(U'€'), std::nullopt);
  EXPECT_EQ(unicode_to_cp437(U'日'), std::nullopt);
  EXPECT_EQ(unicode_to_cp437(U'\U0001F600'), std::nullopt);
}

}  // namespace
}  // namespace platform

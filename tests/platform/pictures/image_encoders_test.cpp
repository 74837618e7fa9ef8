// The sixel and kitty images decode back to the drawn part of the page, and
// are small.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "pc/pc_palette.h"
#include "pictures/kitty_picture.h"
#include "pictures/picture_area.h"
#include "pictures/sixel_encoder.h"
#include "pictures/sixel_picture.h"
#include "png_reading.h"
#include "scratch_directory.h"
#include "test_pages.h"

namespace terminal_graphics_test {
namespace {

using platform::GraphicsAdapter;
using platform::PixelBox;
using platform::VideoMode;

// A page with something in every corner of a small box, and runs long
// enough to be run-length coded.
GraphicsAdapter sample_page() {
  GraphicsAdapter page = blank_page(VideoMode::ega_640x350);
  page.background = 1;
  fill(page, 10, 20, 49, 33, 2);
  fill(page, 10, 20, 10, 20, 15);
  fill(page, 49, 33, 49, 33, 14);
  fill(page, 20, 25, 30, 27, 0);
  return page;
}

// The colour numbers of a sixel image: palette selections, repeats,
// carriage returns and new bands; the palette definitions are skipped.
std::vector<int> decode_sixel(const std::string& data, int width, int height) {
  std::vector<int> pixels(size_t(width) * height, -1);
  size_t at = data.find('q') + 1;
  int colour = 0, x = 0, band = 0;
  auto number = [&] {
    int value = 0;
    while (at < data.size() && isdigit(static_cast<unsigned char>(data[at])))
      value = value * 10 + (data[at++] - '0');
    return value;
  };
  while (at < data.size() && data[at] != '\x1b') {
    char ch = data[at++];
    auto skip_parameters = [&] {
      number();
      while (data[at] == ';') {
        ++at;
        number();
      }
    };
    if (ch == '"') {
      skip_parameters();
    } else if (ch == '#') {
      colour = number();
      if (data[at] == ';') skip_parameters();  // a palette entry: ;2;r;g;b
    } else if (ch == '$') {
      x = 0;
    } else if (ch == '-') {
      x = 0;
      band += 6;
    } else {
      int repeat = 1;
      if (ch == '!') {
        repeat = number();
        ch = data[at++];
      }
      for (int i = 0; i < repeat; ++i, ++x) {
        for (int bit = 0; bit < 6; ++bit) {
          if (((ch - '?') >> bit & 1) && band + bit < height)
            pixels[size_t(band + bit) * width + x] = colour;
        }
      }
    }
  }
  return pixels;
}

// The page's colour numbers inside a box, as an image of them.
platform::IndexedImage box_image(const GraphicsAdapter& page, const PixelBox& box) {
  platform::IndexedImage image{box.width, box.height, page.background, {}};
  for (int y = box.top; y < box.bottom(); ++y) {
    for (int x = box.left; x < box.right(); ++x)
      image.colours.push_back(page.pages[0][size_t(y) * page.width + x]);
  }
  return image;
}

TEST(SixelImage, DecodesToThePagesColourNumbers) {
  GraphicsAdapter page = sample_page();
  PixelBox box = platform::drawn_area(page);
  ASSERT_EQ(box, (PixelBox{10, 20, 40, 14}));
  platform::IndexedImage image = box_image(page, box);
  std::string data = platform::sixel_image(image);
  EXPECT_EQ(data.rfind("\x1bP0;1;0q\"1;1;40;14", 0), 0u);
  EXPECT_NE(data.find("#0;2;0;0;67"), std::string::npos);  // entry 0 is the background, blue
  EXPECT_NE(data.find("#14;2;100;100;33"), std::string::npos);
  EXPECT_EQ(data.find("#9"), std::string::npos);  // only the colours used are defined
  EXPECT_NE(data.find('!'), std::string::npos);
  std::vector<int> pixels = decode_sixel(data, box.width, box.height);
  for (int y = 0; y < box.height; ++y) {
    for (int x = 0; x < box.width; ++x) {
      ASSERT_EQ(pixels[size_t(y) * box.width + x], image.colours[size_t(y) * box.width + x])
          << x << "," << y;
    }
  }
}

TEST(SixelImage, LinesEndAtTheirLastPixel) {
  GraphicsAdapter page = sample_page();
  std::string data = platform::sixel_image(box_image(page, platform::drawn_area(page)));
  // An empty sixel ("?") never stands before the end of a line.
  EXPECT_EQ(data.find("?$"), std::string::npos) << data;
  EXPECT_EQ(data.find("?-"), std::string::npos) << data;
  EXPECT_EQ(data.find("?\x1b"), std::string::npos) << data;
}

TEST(SixelImage, DefinesItsColoursBeforeAnySixel) {
  // xterm spoils a band in which a colour register is defined.
  GraphicsAdapter page = sample_page();
  std::string data = platform::sixel_image(box_image(page, platform::drawn_area(page)));
  size_t last_definition = data.rfind(";2;");
  size_t first_band_end = data.find_first_of("$-");
  ASSERT_NE(last_definition, std::string::npos);
  EXPECT_LT(last_definition, first_band_end);
}

TEST(SixelImage, AMapPageOfOneColourIsOneRunABand) {
  GraphicsAdapter page = vga_map_page();
  std::string data = platform::sixel_image(box_image(page, {0, 0, 450, 450}));
  EXPECT_EQ(count_of(data, "!450~"), 75u);
  EXPECT_LT(data.size(), 75u * 8 + 64);
}

std::string base64_decode(const std::string& text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  int bits = 0, value = 0;
  for (char ch : text) {
    if (ch == '=') break;
    value = value << 6 | static_cast<int>(digits.find(ch));
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>(value >> bits & 0xff);
    }
  }
  return bytes;
}

TEST(Base64, MatchesTheStandardCoding) {
  EXPECT_EQ(platform::base64(""), "");
  EXPECT_EQ(platform::base64("f"), "Zg==");
  EXPECT_EQ(platform::base64("fo"), "Zm8=");
  EXPECT_EQ(platform::base64("foo"), "Zm9v");
  EXPECT_EQ(platform::base64(std::string("\xff\x00\x10", 3)), "/wAQ");
}

std::string inflate(const std::string& packed, size_t size) {
  std::string bytes(size, '\0');
  uLongf length = size;
  EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(bytes.data()), &length,
                       reinterpret_cast<const Bytef*>(packed.data()), packed.size()),
            Z_OK);
  bytes.resize(length);
  return bytes;
}

TEST(KittyPicture, SendsTheDrawnAreaAsAPngInChunksAndPartsAsCompressedRgb) {
  test_support::ScratchDirectory scratch{"qz-kitty"};
  GraphicsAdapter page = blank_page(VideoMode::vga_640x480);
  fill(page, 0, 0, 449, 449, 1);
  fill(page, 3, 0, 5, 2, 14);
  platform::KittyPicture picture;
  const platform::TerminalSize terminal{100, 50, 800, 800};  // cells of 8 x 16: scale 1
  std::string out = next_frame(picture, page, terminal);
  std::string data;
  std::vector<std::string> keys;
  for (size_t at = out.find("\x1b_G"); at != std::string::npos; at = out.find("\x1b_G", at + 1)) {
    size_t semicolon = out.find(';', at);
    size_t end = out.find("\x1b\\", semicolon);
    keys.push_back(out.substr(at + 3, semicolon - at - 3));
    std::string chunk = out.substr(semicolon + 1, end - semicolon - 1);
    EXPECT_LE(chunk.size(), 4096u);
    data += chunk;
  }
  ASSERT_GE(keys.size(), 2u);
  EXPECT_EQ(keys.front(), "a=d,d=A,q=2");  // what was shown before goes
  EXPECT_NE(keys[1].find("a=T,f=100,q=2,C=1,i=1,p=1"), std::string::npos);
  for (size_t i = 1; i + 1 < keys.size(); ++i) EXPECT_NE(keys[i].find("m=1"), std::string::npos);
  EXPECT_NE(keys.back().find("m=0"), std::string::npos);
  {
    std::ofstream file("whole.png", std::ios::binary);
    file << base64_decode(data);
  }
  const std::optional<platform::RgbImage> whole = test_support::read_png_file("whole.png");
  ASSERT_TRUE(whole);
  ASSERT_EQ(whole->width, 450);
  ASSERT_EQ(whole->height, 450);
  for (int y = 0; y < 450; ++y) {
    for (int x = 0; x < 450; ++x) {
      const bool yellow = x >= 3 && x <= 5 && y <= 2;
      ASSERT_EQ(whole->at(x, y), platform::standard_colours()[yellow ? 14 : 1]) << x << ", " << y;
    }
  }
  EXPECT_LT(out.size(), 10000u);  // a few runs of two colours pack small

  EXPECT_EQ(next_frame(picture, page, terminal), "");  // unchanged

  // A small change goes as its own image of deflated true colours.
  fill(page, 100, 96, 103, 111, 14);  // in the cell of pixels 96-103 across, 96-111 down
  std::string part = next_frame(picture, page, terminal);
  size_t start = part.find("a=T,f=24,o=z,q=2,C=1,i=2,p=1,s=8,v=16,m=0;");
  ASSERT_NE(start, std::string::npos) << part;
  size_t semicolon = part.find(';', start);
  std::string rgb = inflate(
      base64_decode(part.substr(semicolon + 1, part.find("\x1b\\", semicolon) - semicolon - 1)),
      8u * 16 * 3);
  ASSERT_EQ(rgb.size(), 8u * 16 * 3);
  EXPECT_EQ(rgb.substr(4 * 3, 3), std::string("\xff\xff\x55", 3));  // x 100
  EXPECT_EQ(rgb.substr(0, 3), std::string("\x00\x00\xaa", 3));      // x 96

  EXPECT_EQ(picture.clear(), "\x1b_Ga=d,d=A,q=2;\x1b\\\x1b[0m\x1b[H\x1b[2J");
}

}  // namespace
}  // namespace terminal_graphics_test

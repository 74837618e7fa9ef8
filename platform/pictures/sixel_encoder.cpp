#include "pictures/sixel_encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>

#include "pc/pc_palette.h"
#include "pictures/pixel_words.h"

namespace platform {

namespace {

constexpr int kBandRows = 6;
constexpr int kColours = 16;
// Runs this long or longer are written as "!count" and one character.
constexpr int kShortestRun = 4;
constexpr char kNoPixels = '?';  // a sixel is '?' plus its six bits
// Lines are scanned eight sixels at a time.
constexpr int kWord = 8;

// Sixel colour components are percentages.
int percent(uint8_t component) { return (component * 100 + 127) / 255; }

// The image's bytes, written through a pointer into room made before each
// band for the most a band can take: 16 lines of at most one byte a pixel,
// each with its colour selection.
class Writer {
 public:
  void make_room(size_t room) {
    size_t used = static_cast<size_t>(at_ - text_.data());
    text_.resize(used + room);
    at_ = text_.data() + used;
  }
  void put(char ch) { *at_++ = ch; }
  void put(const char* text) {
    while (*text != '\0') *at_++ = *text++;
  }
  void repeat(int count, char ch) {
    for (int i = 0; i < count; ++i) *at_++ = ch;
  }
  void number(int value) { at_ = std::to_chars(at_, at_ + 11, value).ptr; }
  std::string take() {
    text_.resize(static_cast<size_t>(at_ - text_.data()));
    return std::move(text_);
  }

 private:
  std::string text_;
  char* at_ = text_.data();
};

constexpr size_t kHeaderRoom = 64;
constexpr size_t kColourRoom = 24;  // "$#15;2;100;100;100"

void put_run(Writer& out, uint8_t sixel, int count) {
  char ch = static_cast<char>(kNoPixels + sixel);
  if (count >= kShortestRun) {
    out.put('!');
    out.number(count);
    out.put(ch);
  } else {
    out.repeat(count, ch);
  }
}

uint64_t word_at(const uint8_t* bytes) {
  uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The colour registers of the colours the image uses, as the page shows
// them. They come before any sixel: xterm spoils a band in which a register
// is defined.
void put_palette(Writer& out, const IndexedImage& image, unsigned used) {
  for (int colour = 0; colour < kColours; ++colour) {
    if (!(used & (1u << colour))) continue;
    Rgb rgb = standard_colours()[colour == 0 ? image.background & 15 : colour];
    out.put('#');
    out.number(colour);
    out.put(";2;");
    out.number(percent(rgb.red));
    out.put(';');
    out.number(percent(rgb.green));
    out.put(';');
    out.number(percent(rgb.blue));
  }
}

// A colour of a band: its pixels' bits at each x, and where they are.
struct Shade {
  int colour = 0;
  int pixels = 0;
  int last = -1;  // the last x with a pixel
};

// The eight bytes of a word or-ed into one.
uint8_t any_of(uint64_t word) {
  word |= word >> 32;
  word |= word >> 16;
  word |= word >> 8;
  return static_cast<uint8_t>(word);
}

// The line of one colour from x 0 to its last pixel, in as few runs as the
// other colours allow: a sixel must set the colour's own pixels and must not
// set those an earlier colour took; the pixels of later colours may go
// either way, since those colours paint over them. Runs grow a word at a
// time where they can.
void put_line(Writer& out, const uint8_t* own, const uint8_t* taken, int last) {
  int x = 0;
  while (x <= last) {
    uint8_t must = own[x];
    uint8_t free = static_cast<uint8_t>(~taken[x]);
    int end = x + 1;
    while (end <= last) {
      if (end + kWord <= last + 1) {
        uint8_t word_must = must | any_of(word_at(own + end));
        uint8_t word_free = free & static_cast<uint8_t>(~any_of(word_at(taken + end)));
        if ((word_must & ~word_free) == 0) {
          must = word_must;
          free = word_free;
          end += kWord;
          continue;
        }
      }
      uint8_t next_must = must | own[end];
      uint8_t next_free = free & static_cast<uint8_t>(~taken[end]);
      if (next_must & ~next_free) break;
      must = next_must;
      free = next_free;
      ++end;
    }
    put_run(out, must, end - x);
    x = end;
  }
}

// The bits of a band of six rows, eight columns at a time; a column whose
// six pixels have one colour (two map cells of the same terrain) takes one
// write. Returns the colours present.
unsigned put_full_band(const std::array<uint8_t*, kColours>& own_of, const uint8_t* pixels,
                       int width) {
  const size_t row = static_cast<size_t>(width);
  unsigned present = 0;
  auto put_column = [&](int x, const uint8_t* column) {
    uint8_t c0 = column[0];
    own_of[c0][x] |= 1;
    own_of[column[row]][x] |= 2;
    own_of[column[2 * row]][x] |= 4;
    own_of[column[3 * row]][x] |= 8;
    own_of[column[4 * row]][x] |= 16;
    own_of[column[5 * row]][x] |= 32;
    present |= (1u << c0) | (1u << column[row]) | (1u << column[2 * row]) |
               (1u << column[3 * row]) | (1u << column[4 * row]) | (1u << column[5 * row]);
  };
  int x = 0;
  for (; x + kWord <= width; x += kWord) {
    const uint8_t* column = pixels + x;
    uint64_t top = word_at(column);
    uint64_t differs = (top ^ word_at(column + row)) | (top ^ word_at(column + 2 * row)) |
                       (top ^ word_at(column + 3 * row)) | (top ^ word_at(column + 4 * row)) |
                       (top ^ word_at(column + 5 * row));
    uint8_t first = static_cast<uint8_t>(top);
    if (differs == 0 && top == first * kLowBits) {  // eight whole columns of one colour
      uint64_t all_rows = 63 * kLowBits;
      std::memcpy(own_of[first] + x, &all_rows, sizeof all_rows);
      present |= 1u << first;
      continue;
    }
    for (int i = 0; i < kWord; ++i, differs >>= 8, top >>= 8) {
      if ((differs & 0xff) == 0) {
        uint8_t colour = static_cast<uint8_t>(top);
        own_of[colour][x + i] = 63;
        present |= 1u << colour;
      } else {
        put_column(x + i, column + i);
      }
    }
  }
  for (; x < width; ++x) put_column(x, pixels + x);
  return present;
}

// The pixels of a word of sixels, counted without a popcount instruction.
int bits_in(uint64_t word) {
  word -= (word >> 1) & 0x5555555555555555u;
  word = (word & 0x3333333333333333u) + ((word >> 2) & 0x3333333333333333u);
  word = (word + (word >> 4)) & 0x0f0f0f0f0f0f0f0fu;
  return static_cast<int>((word * kLowBits) >> 56);
}

// Marks the colour's pixels taken, a word at a time.
void take(uint8_t* taken, const uint8_t* own, int count) {
  for (int at = 0; at < count; at += kWord) {
    uint64_t word = word_at(taken + at) | word_at(own + at);
    std::memcpy(taken + at, &word, sizeof word);
  }
}

}  // namespace

std::string sixel_image(const IndexedImage& image) {
  const int width = image.width;
  // The bands first, then the header and palette of the colours they use.
  Writer out;
  unsigned used = 0;

  // Per colour, the bits of its own pixels at each x of the band (rounded up
  // to whole words, which stay 0); the bits earlier colours of the band took.
  const int stride = (width + kWord - 1) / kWord * kWord;
  std::vector<uint8_t> own(static_cast<size_t>(kColours) * stride, 0);
  std::vector<uint8_t> taken(static_cast<size_t>(stride));
  std::array<uint8_t*, kColours> own_of;
  for (int colour = 0; colour < kColours; ++colour) own_of[colour] = own.data() + colour * stride;
  for (int band = 0; band < image.height; band += kBandRows) {
    const int rows = std::min(kBandRows, image.height - band);
    out.make_room(kColours * (static_cast<size_t>(width) + kColourRoom) + kHeaderRoom);
    const uint8_t* first_row = image.colours.data() + static_cast<size_t>(band) * width;
    unsigned present = 0;
    if (rows == kBandRows) {
      present = put_full_band(own_of, first_row, width);
    } else {
      for (int row = 0; row < rows; ++row) {
        const uint8_t* pixels = first_row + static_cast<size_t>(row) * width;
        const uint8_t bit = static_cast<uint8_t>(1 << row);
        for (int x = 0; x < width; ++x) {
          own_of[pixels[x]][x] |= bit;
          present |= 1u << pixels[x];
        }
      }
    }
    used |= present;
    std::array<Shade, kColours> shades;
    int count = 0;
    for (int colour = 0; colour < kColours; ++colour) {
      if (!(present & (1u << colour))) continue;
      Shade shade{colour, 0, -1};
      for (int at = 0; at < stride; at += kWord) {
        uint64_t word = word_at(own_of[colour] + at);
        if (word == 0) continue;
        shade.pixels += bits_in(word);
        shade.last = at + kWord - 1 - std::countl_zero(word) / 8;
      }
      if (shade.pixels > 0) shades[static_cast<size_t>(count++)] = shade;
    }
    std::sort(shades.begin(), shades.begin() + count,
              [](const Shade& a, const Shade& b) { return a.pixels > b.pixels; });
    // Bits outside the band's rows are taken, so no sixel sets them.
    std::fill(taken.begin(), taken.end(), static_cast<uint8_t>(~((1 << rows) - 1)));
    for (int i = 0; i < count; ++i) {
      const Shade& shade = shades[static_cast<size_t>(i)];
      uint8_t* bits = own_of[shade.colour];
      if (i > 0) out.put('$');  // back to the band's start for the next colour
      out.put('#');
      out.number(shade.colour);
      put_line(out, bits, taken.data(), shade.last);
      take(taken.data(), bits, shade.last + 1);
      std::fill(bits, bits + shade.last + 1, 0);
    }
    if (band + kBandRows < image.height) out.put('-');
  }
  out.put("\x1b\\");
  Writer head;
  head.make_room(kHeaderRoom + kColours * kColourRoom);
  // Aspect 1:1, pixels not drawn left as they are, raster attributes with the
  // image size.
  head.put("\x1bP0;1;0q\"1;1;");
  head.number(width);
  head.put(';');
  head.number(image.height);
  put_palette(head, image, used);
  // The bands' string has room to spare: the header goes in before them
  // there, without a third string.
  std::string sixels = out.take();
  sixels.insert(0, head.take());
  return sixels;
}

}  // namespace platform

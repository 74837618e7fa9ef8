/*
 * Replays the bytes written to a terminal into pixels that a test can read back. feed cuts the
 * bytes into escape sequences: cursor moves set the place of the next image, sixel strings are
 * painted into one grid, and kitty commands are gathered from their chunks and then change a list
 * of placed images. at looks through that list first and falls back on the grid. Bytes must be fed
 * in the order they were sent, as the cursor, the pictures and a half-received kitty command carry
 * over from one call to the next.
 */
#include "terminal_canvas.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <map>

namespace terminal_graphics_test {

namespace {

// The value of key=number in a kitty command's keys; fallback without it.
int key_value(const std::string& keys, const std::string& key, int fallback) {
  // The comma put in front lets the first key match like the others, and shifts positions by one,
  // so at is where the key itself starts in keys. For s in "a=T,s=16" it is 4, and the number is
  // read from 4 + 1 + 1 = 6; stoi stops at the next comma.
  size_t at = ("," + keys).find("," + key + "=");
  if (at == std::string::npos) return fallback;
  return std::stoi(keys.substr(at + key.size() + 1));
}

std::string key_text(const std::string& keys, const std::string& key) {
  size_t at = ("," + keys).find("," + key + "=");
  if (at == std::string::npos) return "";
  size_t start = at + key.size() + 1;
  // For the last key no comma is found, and the huge count that results makes substr run to the
  // end.
  return keys.substr(start, keys.find(',', start) - start);
}

// A PNG's pixels as RGB bytes, in place, and its size.
bool png_to_rgb(std::string& bytes, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()) == 0) return false;
  // The format decides how many bytes PNG_IMAGE_SIZE asks for, so it is set before the buffer is
  // made. libpng still reads from bytes until the second step is done, so they are replaced only
  // after it.
  image.format = PNG_FORMAT_RGB;
  std::string rgb(PNG_IMAGE_SIZE(image), '\0');
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return false;
  width = int(image.width);
  height = int(image.height);
  bytes = std::move(rgb);
  return true;
}

}  // namespace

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
          // Repeats running past the declared width are dropped, since an index beyond it would
          // land on the next row.
          if (((ch - '?') >> bit & 1) && band + bit < height && x < width)
            pixels[size_t(band + bit) * width + x] = colour;
        }
      }
    }
  }
  return pixels;
}

std::string base64_decode(const std::string& text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  int bits = 0, value = 0;
  for (char ch : text) {
    if (ch == '=') break;
    value = value << 6 | static_cast<int>(digits.find(ch));
    bits += 6;
    // At most six bits wait between digits, so six more never make two bytes and one test is
    // enough.
    if (bits >= 8) {
      bits -= 8;
      bytes += static_cast<char>(value >> bits & 0xff);
    }
  }
  return bytes;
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

TerminalCanvas::TerminalCanvas(platform::TerminalSize size)
    : width_(size.pixel_width),
      height_(size.pixel_height),
      cell_(platform::cell_size_of(size)),
      sixels_(size_t(size.pixel_width) * size.pixel_height, -1) {}

long TerminalCanvas::at(int x, int y) const {
  // Going backwards from the last placed image, the topmost one covering the point answers. Sixels
  // show only where no kitty image lies, whichever came later. The point must lie on the canvas.
  for (auto image = kitty_images_.rbegin(); image != kitty_images_.rend(); ++image) {
    if (x >= image->x && x < image->x + image->width && y >= image->y &&
        y < image->y + image->height) {
      return image->pixels[size_t(y - image->y) * image->width + (x - image->x)];
    }
  }
  return sixels_[size_t(y) * width_ + x];
}

void TerminalCanvas::feed(const std::string& bytes) {
  size_t at = 0;
  while (at < bytes.size()) {
    if (bytes[at] != '\x1b') {
      ++at;
      continue;
    }
    char kind = at + 1 < bytes.size() ? bytes[at + 1] : '\0';
    if (kind == '[') {
      size_t end = at + 2;
      while (end < bytes.size() && !(bytes[end] >= 0x40 && bytes[end] <= 0x7e)) ++end;
      const std::string parameters = bytes.substr(at + 2, end - at - 2);
      const char final_byte = end < bytes.size() ? bytes[end] : '\0';
      if (final_byte == 'H') {
        int row = 1, column = 1;
        // Rows and columns count from 1, and a bare H goes to the first cell. With cells of 8 x
        // 16, "4;4" puts the cursor at pixel 24, 48.
        if (!parameters.empty()) std::sscanf(parameters.c_str(), "%d;%d", &row, &column);
        cursor_x_ = (column - 1) * cell_.width;
        cursor_y_ = (row - 1) * cell_.height;
      } else if (final_byte == 'J' && parameters == "2") {
        sixels_.assign(sixels_.size(), -1);  // an erased screen takes sixels with it
      }
      at = end + 1;
    } else if (kind == 'P' || kind == '_') {
      // A string must end within the bytes of one call; if not, the assertion leaves feed and the
      // remaining bytes are not replayed. Only whole kitty chunks may be spread over several
      // calls.
      size_t end = bytes.find("\x1b\\", at);
      ASSERT_NE(end, std::string::npos) << "an unfinished string";
      const std::string body = bytes.substr(at + 2, end - at - 2);
      if (kind == 'P') {
        sixel(body);
      } else if (body.rfind('G', 0) == 0) {
        size_t semicolon = body.find(';');
        kitty(body.substr(1, semicolon - 1),
              semicolon == std::string::npos ? "" : body.substr(semicolon + 1));
      }
      at = end + 2;
    } else {
      at += 2;
    }
  }
}

void TerminalCanvas::sixel(const std::string& data) {
  std::map<int, long> registers;
  for (size_t at = data.find('#'); at != std::string::npos; at = data.find('#', at + 1)) {
    int number = 0, model = 0, red = 0, green = 0, blue = 0;
    if (std::sscanf(data.c_str() + at, "#%d;%d;%d;%d;%d", &number, &model, &red, &green, &blue) ==
            5 &&
        model == 2) {
      // Only a full definition gives five numbers; a bare selection such as #14 gives one and is
      // passed over. "#14;2;100;100;33" is kept as 1010033.
      registers[number] = red * 10000L + green * 100 + blue;
    }
  }
  int width = 0, height = 0;
  size_t raster = data.find('"');
  ASSERT_NE(raster, std::string::npos);
  ASSERT_EQ(std::sscanf(data.c_str() + raster, "\"1;1;%d;%d", &width, &height), 2);
  std::vector<int> pixels = decode_sixel(data, width, height);
  for (int y = 0; y < height && cursor_y_ + y < height_; ++y) {
    for (int x = 0; x < width && cursor_x_ + x < width_; ++x) {
      int colour = pixels[size_t(y) * width + x];
      // Pixels no sixel set are -1 and leave what was on the canvas before.
      if (colour >= 0) sixels_[size_t(cursor_y_ + y) * width_ + cursor_x_ + x] = registers[colour];
    }
  }
}

void TerminalCanvas::kitty(const std::string& keys, const std::string& payload) {
  // The first chunk's keys describe the image and are kept; from later chunks only m and the
  // payload are used. A chunk without m counts as the last.
  if (pending_keys_.empty()) pending_keys_ = keys;
  pending_data_ += payload;
  if (key_value(keys, "m", 0) == 1) return;  // more chunks follow
  const std::string whole_keys = pending_keys_;
  const std::string data = pending_data_;
  // The gathered command is emptied before it runs, so an assertion that leaves kitty_command
  // early cannot mix its data into the next one.
  pending_keys_.clear();
  pending_data_.clear();
  kitty_command(whole_keys, data);
}

void TerminalCanvas::kitty_command(const std::string& keys, const std::string& data) {
  const std::string action = key_text(keys, "a");
  const int id = key_value(keys, "i", 0);
  if (action == "d") {
    const std::string which = key_text(keys, "d");
    std::erase_if(kitty_images_, [&](const KittyImage& image) {
      return which == "A" || which == "a" || ((which == "I" || which == "i") && image.id == id);
    });
    return;
  }
  if (action != "T" && action != "f") return;
  int width = key_value(keys, "s", 0), height = key_value(keys, "v", 0);
  const int format = key_value(keys, "f", 32);
  std::string rgb = base64_decode(data);
  if (format == 100) {
    // A PNG carries its own size, which replaces s and v; raw colours rely on those keys for the
    // unpacked length.
    ASSERT_TRUE(png_to_rgb(rgb, width, height));
  } else {
    ASSERT_EQ(format, 24);
    if (key_text(keys, "o") == "z") rgb = inflate(rgb, size_t(width) * height * 3);
  }
  ASSERT_EQ(rgb.size(), size_t(width) * height * 3);
  auto pixel = [&](size_t i) {
    // The casts keep bytes above 0x7f from turning negative: ff, ff, 55 gives 0xffff55.
    return long(uint8_t(rgb[3 * i])) << 16 | long(uint8_t(rgb[3 * i + 1])) << 8 |
           long(uint8_t(rgb[3 * i + 2]));
  };
  if (action == "T") {
    // An image sent again under the same id replaces the old one and moves to the end of the list,
    // on top of the others.
    std::erase_if(kitty_images_, [&](const KittyImage& image) { return image.id == id; });
    KittyImage image{id, cursor_x_, cursor_y_, width, height, {}};
    image.pixels.resize(size_t(width) * height);
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = pixel(i);
    kitty_images_.push_back(std::move(image));
    return;
  }
  auto edited = std::find_if(kitty_images_.begin(), kitty_images_.end(),
                             [&](const KittyImage& image) { return image.id == id; });
  ASSERT_NE(edited, kitty_images_.end()) << "an edit of an image not shown";
  // x and y count from the edited image's own corner, not from the cursor, and the edit must fit
  // inside that image.
  const int left = key_value(keys, "x", 0), top = key_value(keys, "y", 0);
  ASSERT_LE(left + width, edited->width);
  ASSERT_LE(top + height, edited->height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      edited->pixels[size_t(top + y) * edited->width + left + x] = pixel(size_t(y) * width + x);
    }
  }
}

}  // namespace terminal_graphics_test

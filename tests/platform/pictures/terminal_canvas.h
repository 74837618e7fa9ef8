// The pixels a sixel or kitty terminal shows after the bytes it was sent:
// sixel images drawn over what is there at the cursor's cell; kitty images
// (true colours or PNG) placed at the cursor's cell, each later one over
// the earlier, edited in place and deleted by id or all at once. Only what
// the pictures send is understood.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tty/terminal_size.h"

namespace terminal_graphics_test {

// The colour registers of a sixel image (a DCS string), -1 where no sixel
// set a pixel; palette definitions are skipped.
std::vector<int> decode_sixel(const std::string& data, int width, int height);
std::string base64_decode(const std::string& text);
// Inflates zlib data of the given size.
std::string inflate(const std::string& packed, size_t size);

class TerminalCanvas {
 public:
  explicit TerminalCanvas(platform::TerminalSize size);
  void feed(const std::string& bytes);
  // A pixel's colour as 0xRRGGBB for kitty, and as the red, green and blue
  // percentages a sixel register was given (r * 10000 + g * 100 + b); -1
  // where nothing is shown.
  long at(int x, int y) const;
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void sixel(const std::string& data);
  void kitty(const std::string& keys, const std::string& payload);
  void kitty_command(const std::string& keys, const std::string& data);

  int width_, height_;
  platform::CellSize cell_;
  int cursor_x_ = 0, cursor_y_ = 0;  // pixels of the cursor's cell
  std::vector<long> sixels_;         // what sixel images left
  struct KittyImage {
    int id, x, y, width, height;
    std::vector<long> pixels;
  };
  std::vector<KittyImage> kitty_images_;     // in the order they were placed
  std::string pending_keys_, pending_data_;  // a kitty command in chunks
};

}  // namespace terminal_graphics_test

#include "picture_match.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "pictures/image_layout.h"
#include "pictures/picture_area.h"
#include "pictures/sixel_picture.h"

namespace e2e {

namespace {

// Offsets tried for the emulator's border around the text area (mlterm's
// scroll bar is on the left).
constexpr int kLargestBorder = 24;
// A channel may be a little off: sixel colours are percentages, and xterm
// shows 24-bit colours as the nearest of its 256 (85 as 95, 170 as 175).
// The PC's colours are 85 apart or more.
constexpr int kChannelSlack = 12;
// One sample in this many is looked at to find the border.
constexpr size_t kSampleStep = 37;

bool close(platform::Rgb a, platform::Rgb b) {
  return std::abs(a.red - b.red) <= kChannelSlack && std::abs(a.green - b.green) <= kChannelSlack &&
         std::abs(a.blue - b.blue) <= kChannelSlack;
}

// The drawn part of the page: what is not in the colour of its bottom-right
// corner, the background.
platform::PixelBox drawn_part(const platform::RgbImage& page) {
  platform::Rgb background = page.at(page.width - 1, page.height - 1);
  int left = page.width, top = page.height, right = -1, bottom = -1;
  for (int y = 0; y < page.height; ++y) {
    for (int x = 0; x < page.width; ++x) {
      if (page.at(x, y) == background) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

platform::GraphicsAdapter adapter_of(platform::VideoMode mode) {
  platform::GraphicsAdapter adapter;
  adapter.set_mode(mode);
  return adapter;
}

// Where a page pixel shows in the window, from the text area's top-left.
struct Placement {
  platform::VideoMode mode;
  platform::TerminalSize size;
  PictureKind kind;
  platform::PixelBox drawn;
  platform::ImageLayout layout;  // of the images
  platform::PixelBox blocks;     // of half blocks: the box the blocks start from
  platform::BlockSize block;
  platform::CellSize cell;

  Placement(const platform::RgbImage& page, platform::VideoMode mode, platform::TerminalSize size,
            PictureKind kind)
      : mode(mode), size(size), kind(kind), drawn(drawn_part(page)) {
    cell = platform::cell_size_of(size);
    if (kind == PictureKind::half_blocks) {
      block = platform::half_block_scale(mode);
      auto floor_mod = [](int value, int divisor) {
        return ((value % divisor) + divisor) % divisor;
      };
      int left = drawn.left - floor_mod(drawn.left - block.x_origin, block.width);
      int top = drawn.top - floor_mod(drawn.top, 2 * block.height);
      blocks = {left, top, drawn.right() - left, drawn.bottom() - top};
    } else {
      layout = platform::image_layout(adapter_of(mode), drawn, size,
                                      kind == PictureKind::sixel ? platform::kLargestSixelSide : 0);
    }
  }

  PagePixel in_window(PagePixel pixel) const {
    if (kind == PictureKind::half_blocks) {
      int column = (pixel.x - blocks.left) / block.width;
      int half_row = (pixel.y - blocks.top) / block.height;
      return {column * cell.width + cell.width / 2,
              (half_row / 2) * cell.height +
                  (half_row % 2 == 0 ? cell.height / 4 : 3 * cell.height / 4)};
    }
    platform::PixelBox box = layout.image_box({pixel.x, pixel.y, 1, 1});
    return {box.left + box.width / 2, box.top + box.height / 2};
  }

  // The colour the picture shows for a page pixel: its own, or in half
  // blocks the colour most drawn pixels of its block have.
  platform::Rgb expected(const platform::RgbImage& page, PagePixel pixel) const {
    if (kind != PictureKind::half_blocks) return page.at(pixel.x, pixel.y);
    platform::Rgb background = page.at(page.width - 1, page.height - 1);
    int left = blocks.left + (pixel.x - blocks.left) / block.width * block.width;
    int top = blocks.top + (pixel.y - blocks.top) / block.height * block.height;
    std::vector<std::pair<platform::Rgb, int>> counts;
    for (int y = top; y < top + block.height; ++y) {
      for (int x = left; x < left + block.width; ++x) {
        platform::Rgb colour = page.at(x, y);
        if (colour == background) continue;
        auto found = std::find_if(counts.begin(), counts.end(),
                                  [&](const auto& count) { return count.first == colour; });
        if (found == counts.end()) {
          counts.push_back({colour, 1});
        } else {
          ++found->second;
        }
      }
    }
    if (counts.empty()) return background;
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
  }

  // The right and bottom edges of the picture in the window.
  PagePixel far_corner() const {
    if (kind == PictureKind::half_blocks) {
      return {(blocks.width + block.width - 1) / block.width * cell.width,
              (blocks.height + 2 * block.height - 1) / (2 * block.height) * cell.height};
    }
    return {layout.width, layout.height};
  }
};

int matches_at(const platform::RgbImage& window, const platform::RgbImage& page,
               const Placement& placement, const std::vector<PagePixel>& samples, int dx, int dy) {
  int matched = 0;
  for (const PagePixel& sample : samples) {
    PagePixel at = placement.in_window(sample);
    int x = at.x + dx, y = at.y + dy;
    if (x < 0 || y < 0 || x >= window.width || y >= window.height) continue;
    matched += close(window.at(x, y), placement.expected(page, sample));
  }
  return matched;
}

}  // namespace

std::vector<PagePixel> map_cell_pixels(platform::VideoMode mode) {
  std::vector<PagePixel> pixels;
  for (int row = 0; row < 150; ++row) {
    for (int column = 0; column < 150; ++column) {
      if (mode == platform::VideoMode::vga_640x480) {
        pixels.push_back({3 * column + 1, 3 * row + 1});
      } else {
        pixels.push_back({2 * column + 2, row + 1});
      }
    }
  }
  return pixels;
}

double share_shown(const platform::RgbImage& window, const platform::RgbImage& page,
                   platform::VideoMode mode, platform::TerminalSize size, PictureKind kind,
                   const std::vector<PagePixel>& samples) {
  Placement placement(page, mode, size, kind);
  if (!placement.cell.known() || samples.empty()) return 0;
  // The offsets that match best on a few samples are counted with all.
  std::vector<PagePixel> few;
  for (size_t i = 0; i < samples.size(); i += kSampleStep) few.push_back(samples[i]);
  std::vector<std::pair<int, PagePixel>> scores;
  for (int dy = 0; dy <= kLargestBorder; ++dy) {
    for (int dx = 0; dx <= kLargestBorder; ++dx)
      scores.push_back({matches_at(window, page, placement, few, dx, dy), {dx, dy}});
  }
  int best_few = std::max_element(scores.begin(), scores.end(), [](const auto& a, const auto& b) {
                   return a.first < b.first;
                 })->first;
  int matched = 0;
  for (const auto& [score, offset] : scores) {
    if (score == best_few)
      matched = std::max(matched, matches_at(window, page, placement, samples, offset.x, offset.y));
  }
  return static_cast<double>(matched) / static_cast<double>(samples.size());
}

bool nothing_beside_the_picture(const platform::RgbImage& window, const platform::RgbImage& page,
                                platform::VideoMode mode, platform::TerminalSize size,
                                PictureKind kind) {
  Placement placement(page, mode, size, kind);
  PagePixel corner = placement.far_corner();
  // Past the largest border, so the offset does not matter; and short of the
  // window's own edges, which may be in the emulator's colours (borders,
  // mlterm's scroll bar).
  int right = corner.x + kLargestBorder + 1, bottom = corner.y + kLargestBorder + 1;
  int width = window.width - kLargestBorder, height = window.height - kLargestBorder;
  platform::Rgb background = window.at(width - 1, height - 1);
  for (int y = kLargestBorder; y < height; ++y) {
    for (int x = kLargestBorder; x < width; ++x) {
      if (x < right && y < bottom) continue;
      if (!(window.at(x, y) == background)) return false;
    }
  }
  return true;
}

}  // namespace e2e

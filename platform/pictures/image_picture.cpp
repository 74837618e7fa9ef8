#include "pictures/image_picture.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "ansi/sgr_colors.h"
#include "pictures/picture_area.h"

namespace platform {

namespace {

// Plain colours and an empty screen, which also takes sixel images away.
constexpr char kEmptyScreen[] = "\x1b[0m\x1b[H\x1b[2J";
constexpr char kHideCursor[] = "\x1b[?25l";

// Boxes that overlap once grown to cells become one, so no pixel is sent
// twice.
void add_merged(std::vector<PixelBox>& parts, PixelBox part) {
  for (size_t i = 0; i < parts.size();) {
    if (!intersected(parts[i], part).empty()) {
      part = united(parts[i], part);
      parts.erase(parts.begin() + static_cast<long>(i));
      i = 0;
    } else {
      ++i;
    }
  }
  parts.push_back(part);
}

std::string cursor_to(int column, int row) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

}  // namespace

IndexedImage image_pixels(const GraphicsAdapter& adapter, const ImageLayout& layout,
                          const PixelBox& box) {
  IndexedImage image{box.width, box.height, static_cast<uint8_t>(adapter.background & 15), {}};
  // Made with room to spare past the last row, so a short run is one store
  // of eight bytes that the next run (or the next row) overwrites, not a
  // call to fill it.
  constexpr int kStoreBytes = 8;
  const size_t size = static_cast<size_t>(box.width) * box.height;
  image.colours.resize(size + kStoreBytes);
  int previous_page_y = -1;
  for (int y = 0; y < box.height; ++y) {
    uint8_t* out = image.colours.data() + static_cast<size_t>(y) * box.width;
    int page_y = layout.page_y(box.top + y);
    if (page_y == previous_page_y) {  // a page row shown on several image rows
      std::memcpy(out, out - box.width, static_cast<size_t>(box.width));
      continue;
    }
    previous_page_y = page_y;
    const uint8_t* row = adapter.visual_pixels() + static_cast<size_t>(page_y) * adapter.width;
    int x = 0;
    int page_x = layout.page_x(box.left);
    if (layout.scale == 1) {  // a page pixel an image pixel: no runs to fill
      for (; x < box.width; ++x) out[x] = row[page_x + x] & 15;
      continue;
    }
    int repeat = layout.scale - box.left % layout.scale;  // left of this page pixel
    while (x < box.width) {
      int count = std::min(repeat, box.width - x);
      const uint8_t colour = row[page_x] & 15;
      if (count <= kStoreBytes) {
        const uint64_t run = 0x0101010101010101u * colour;
        std::memcpy(out + x, &run, kStoreBytes);
      } else {
        std::memset(out + x, colour, static_cast<size_t>(count));
      }
      x += count;
      ++page_x;
      repeat = layout.scale;
    }
  }
  image.colours.resize(size);
  return image;
}

std::string ImagePicture::frame(const GraphicsAdapter& adapter, const std::vector<PixelBox>& drawn,
                                TerminalSize size) {
  if (drawn_ && adapter.generation == generation_ && size == size_) return {};
  // A change that says nothing of where it drew changes everything.
  bool whole = !drawn_ || size != size_ || adapter.mode != mode_ ||
               adapter.visual_page != visual_page_ || adapter.background != background_ ||
               drawn.empty();
  generation_ = adapter.generation;
  if (!whole) {
    for (const PixelBox& box : drawn) {
      if (layout_.source.contains(box)) continue;
      if (drawn_area(adapter) != layout_.source) whole = true;  // the image grows
      break;
    }
  }
  if (whole) return whole_picture(adapter, size);
  return changed_parts(adapter, drawn, size);
}

std::string ImagePicture::whole_picture(const GraphicsAdapter& adapter, TerminalSize size) {
  drawn_ = true;
  size_ = size;
  mode_ = adapter.mode;
  visual_page_ = adapter.visual_page;
  background_ = adapter.background;
  shown_.take(adapter);
  std::string out = removal() + kHideCursor + kEmptyScreen;
  layout_ = image_layout(adapter, drawn_area(adapter), size, largest_side_);
  if (layout_.source.empty()) return out;
  if (!layout_.fits()) {
    std::string notice = small_terminal_picture_notice(size, layout_.needed);
    notice.resize(std::min(notice.size(), static_cast<size_t>(std::max(size.columns, 0))));
    return out + cursor_to(1, std::max(size.rows, 1)) +
           attribute_change(-1, kPictureNoticeAttribute, Palette::ansi16) + notice + "\x1b[0m";
  }
  return out + whole_image(image_pixels(adapter, layout_, {0, 0, layout_.width, layout_.height}));
}

std::string ImagePicture::changed_parts(const GraphicsAdapter& adapter,
                                        const std::vector<PixelBox>& drawn, TerminalSize size) {
  std::vector<PixelBox> parts;
  for (const PixelBox& change : shown_.take_changes(adapter, drawn)) {
    PixelBox part = layout_.cell_aligned(layout_.image_box(change));
    if (!part.empty()) add_merged(parts, part);
  }
  if (!layout_.fits()) return {};  // the notice stays
  long area = 0;
  for (const PixelBox& part : parts) area += part.area();
  if (2 * area > static_cast<long>(layout_.width) * layout_.height || !has_room_for(parts.size())) {
    return whole_picture(adapter, size);
  }
  std::string out;
  for (const PixelBox& part : parts) out += part_image(image_pixels(adapter, layout_, part), part);
  return out;
}

std::optional<PagePoint> ImagePicture::page_point(double column, double row) const {
  if (!drawn_ || !layout_.fits()) return std::nullopt;
  // The image starts at the terminal's top-left pixel, so a point is never
  // left of it or above it.
  const int image_x = std::max(static_cast<int>(std::floor(column * layout_.cell.width)), 0);
  const int image_y = std::max(static_cast<int>(std::floor(row * layout_.cell.height)), 0);
  return PagePoint{layout_.page_x(image_x), layout_.page_y(image_y)};
}

std::string ImagePicture::clear() {
  drawn_ = false;
  return removal() + kEmptyScreen;
}

}  // namespace platform

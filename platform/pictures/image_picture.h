// A graphics page the terminal shows as an image (kitty graphics or sixel):
// the drawn part of the page, laid out to fit the terminal (image_layout.h).
// A page shown anew replaces whatever was on the terminal; after that only
// the parts that changed are sent, grown to whole character cells, unless
// most of the image changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "pictures/image_layout.h"
#include "pictures/indexed_image.h"
#include "pictures/shown_page.h"
#include "pictures/terminal_picture.h"

namespace platform {

class ImagePicture : public TerminalPicture {
 public:
  // Images are kept to largest_side pixels across and down (0: any size).
  explicit ImagePicture(int largest_side) : largest_side_(largest_side) {}
  std::string frame(const GraphicsAdapter& adapter, const std::vector<PixelBox>& drawn,
                    TerminalSize size) final;
  std::string clear() final;
  std::optional<PagePoint> page_point(double column, double row) const final;
  const ImageLayout& layout() const { return layout_; }

 protected:
  // The whole image, sent with the cursor in the terminal's top-left cell.
  virtual std::string whole_image(const IndexedImage& image) = 0;
  // A part of the image, at the box of the image it shows.
  virtual std::string part_image(const IndexedImage& part, const PixelBox& at) = 0;
  // What takes the image away, besides emptying the screen.
  virtual std::string removal() = 0;
  // Whether the terminal may be given this many more parts; if not, the
  // whole image goes again instead.
  virtual bool has_room_for(size_t /*parts*/) const { return true; }

 private:
  std::string whole_picture(const GraphicsAdapter& adapter, TerminalSize size);
  // Only the parts of the image that changed; the whole image when most did.
  std::string changed_parts(const GraphicsAdapter& adapter, const std::vector<PixelBox>& drawn,
                            TerminalSize size);

  int largest_side_;
  bool drawn_ = false;
  uint64_t generation_ = 0;
  TerminalSize size_;
  VideoMode mode_ = VideoMode::text;
  int visual_page_ = 0;
  uint8_t background_ = 0;
  ImageLayout layout_;
  ShownPage shown_;
};

// The pixels of a box of the image: the page pixels each shows.
IndexedImage image_pixels(const GraphicsAdapter& adapter, const ImageLayout& layout,
                          const PixelBox& box);

}  // namespace platform

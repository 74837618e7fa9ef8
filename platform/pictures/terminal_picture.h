// A graphics page drawn inside the terminal with escape sequences. Pure: a
// picture keeps what the terminal shows and writes nothing itself, so every
// byte it produces can be checked by a test.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pc/graphics_adapter.h"
#include "pc/pixel_box.h"
#include "tty/terminal_size.h"

namespace platform {

// A pixel of the graphics page, from its top-left corner; it may lie off
// the page.
struct PagePoint {
  int x;
  int y;
  friend bool operator==(const PagePoint&, const PagePoint&) = default;
};

class TerminalPicture {
 public:
  virtual ~TerminalPicture() = default;
  // The bytes that bring the terminal up to date with the page on view,
  // given where it was drawn on since the last frame; empty when nothing
  // changed.
  virtual std::string frame(const GraphicsAdapter& adapter, const std::vector<PixelBox>& drawn,
                            TerminalSize size) = 0;
  // The bytes that take the picture away (the terminal is left empty, in its
  // own colours); the picture draws everything again on its next frame.
  virtual std::string clear() = 0;
  // The page pixel the picture shows at a point of the terminal, given in
  // character cells from the top-left corner of its first cell (a fraction
  // is a place within a cell), as the last frame laid the picture out;
  // nothing while no picture is shown.
  virtual std::optional<PagePoint> page_point(double column, double row) const = 0;
};

// How a terminal draws graphics: an image of the kitty graphics protocol, a
// sixel image, or cells of upper half blocks in 24-bit or 256 colours, or in
// the terminal's 16 ANSI colours (the ones GNU screen passes on unchanged).
enum class TerminalGraphics { kitty, sixel, half_blocks };
enum class ColourDepth { indexed256, direct24, ansi16 };

// background_erase: the terminal's erase paints in the colour set (bce).
std::unique_ptr<TerminalPicture> make_terminal_picture(TerminalGraphics kind, ColourDepth depth,
                                                       bool background_erase = true);

// 24-bit colour where the terminal says it has it (COLORTERM) or the user
// asks for exact colours (QZ_PALETTE=exact), the 16 ANSI colours where the
// user asks for those (QZ_PALETTE=ansi); 256 colours otherwise.
ColourDepth colour_depth_from_settings(const char* colorterm, const char* palette);

// The one-line notice of a terminal too small for a picture of
// `needed` cells, naming a size at least as large as the terminal's own in
// both directions, and its colours: black on light grey, as the text
// screen's notice.
constexpr uint8_t kPictureNoticeAttribute = 0x70;
std::string small_terminal_picture_notice(TerminalSize size, TerminalSize needed);

}  // namespace platform

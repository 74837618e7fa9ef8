// A graphics page as terminal cells of upper half blocks ("▀"): each cell
// shows two picture pixels, the upper one in the foreground colour and the
// lower one in the background colour. A picture pixel stands for a block of
// page pixels (half_block_scale), so every map cell stays visible; only the
// drawn part of the page is shown, and only the cells that changed are
// written again. A block's colour is the colour most of its drawn pixels
// have, so the cursor box and thin lines win over what is around them.
// Texts of the page are written as characters, one a cell, since letters of
// 8 pixels cannot be read in blocks; a page of nothing but text (the EGA
// help page) is shown one character cell a terminal cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "pictures/page_text.h"
#include "pictures/picture_area.h"
#include "pictures/shown_page.h"
#include "pictures/terminal_picture.h"

namespace platform {

class HalfBlockPicture : public TerminalPicture {
 public:
  // Without background_erase (terminfo bce) an erase leaves the terminal's
  // own background: spaces in the page's colour follow it.
  explicit HalfBlockPicture(ColourDepth depth, bool background_erase = true)
      : depth_(depth), background_erase_(background_erase) {}

  std::string frame(const GraphicsAdapter& adapter, const std::vector<PixelBox>& drawn,
                    TerminalSize size) override;
  std::string clear() override;
  std::optional<PagePoint> page_point(double column, double row) const override;

  // The standard colours a cell of the terminal shows (from 1, as the
  // terminal counts), or kUnknown in the notice row and before a frame; a
  // character cell has its code (the upper colour is its foreground).
  static constexpr uint8_t kUnknown = 0xFF;
  struct ShownCell {
    uint8_t upper = kUnknown;
    uint8_t lower = kUnknown;
    uint8_t code = 0;  // 0 for two pixels
    friend bool operator==(const ShownCell&, const ShownCell&) = default;
  };
  ShownCell shown(int column, int row) const;
  // The cells the whole picture needs, the notice row not counted.
  TerminalSize needed() const { return {layout_.columns, layout_.rows}; }

 private:
  struct Layout {
    PixelBox box;  // aligned to the blocks
    int block_width = 1, block_height = 1;
    int columns = 0, rows = 0;  // the whole picture
    TerminalSize size;
    uint8_t background = 0;
    int shown_columns = 0, shown_rows = 0;
    int notice_row = 0;  // 0 when the picture fits
    friend bool operator==(const Layout&, const Layout&) = default;
  };
  static Layout layout_for(const GraphicsAdapter& adapter, BlockSize block, TerminalSize size);
  std::string whole_frame(const GraphicsAdapter& adapter, TerminalSize size);
  std::string changed_frame(const GraphicsAdapter& adapter, const std::vector<PixelBox>& drawn,
                            TerminalSize size);
  // The page pixels of the area again, but for the glyph windows in it.
  void restore_plain(const GraphicsAdapter& adapter, const PixelBox& area);
  bool only_text() const { return !glyphs_.empty() && plain_drawn_ == 0; }
  // The terminal row of a text.
  int row_of(const PageText& text) const;
  // The characters of a text into text_cells_.
  void put_text(const PageText& text);
  // texts_ and text_cells_ from the glyphs.
  void put_texts();
  // The same after the glyphs changed near a change: only the rows of texts
  // that changed are put again; their cells that changed are added to dirty.
  void put_changed_texts(std::vector<size_t>& dirty);
  // What a cell of the picture shows (from 0).
  ShownCell cell_at(int column, int row) const;
  // Writes the cell of the picture (from 0) where the terminal does not show
  // it already.
  void write_if_changed(std::string& out, int column, int row);
  // The same for the cells given by index, in the picture's order.
  void write_changed(std::string& out, std::vector<size_t>& cells);
  std::string erase(const Layout& layout);
  void write_cell(std::string& out, int column, int row, ShownCell want);
  void move_to(std::string& out, int column, int row);
  std::string colour_parameters(bool foreground, uint8_t colour) const;

  ColourDepth depth_;
  bool background_erase_;
  bool drawn_ = false;
  uint64_t generation_ = 0;
  VideoMode mode_ = VideoMode::text;
  int visual_page_ = 0;
  int page_width_ = 0, page_height_ = 0;
  int glyph_height_ = 8;
  BlockSize block_;
  Layout layout_;
  ShownPage shown_;
  // The page's pixels with the windows of its glyphs taken out (colour 0),
  // since texts are written as characters; and how many are drawn.
  std::vector<uint8_t> plain_;
  long plain_drawn_ = 0;
  std::vector<PageGlyph> glyphs_;
  std::vector<PageText> texts_;
  // The characters of the texts, by picture cell (code 0 where none).
  std::vector<ShownCell> text_cells_;
  std::vector<ShownCell> shadow_;           // size.columns * size.rows
  int fg_ = -1, bg_ = -1;                   // the terminal's colours; -1 when not known
  int cursor_column_ = 0, cursor_row_ = 0;  // 0 when not known
};

}  // namespace platform

#include "pictures/half_block_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "ansi/screen_renderer.h"
#include "ansi/sgr_colors.h"
#include "pc/cp437.h"
#include "pc/pc_palette.h"
#include "pictures/page_text.h"
#include "pictures/picture_area.h"
#include "pictures/pixel_words.h"

namespace platform {

namespace {

constexpr char kUpperHalfBlock[] = "\u2580";

constexpr uint8_t kNoticeForeground = kPictureNoticeAttribute & 15;
constexpr uint8_t kNoticeBackground = kPictureNoticeAttribute >> 4;

// The colour of a block of page pixels: the colour most of its drawn pixels
// have; 0 when the whole block is background. Pixels outside the page count
// as background.
uint8_t block_colour(const std::vector<uint8_t>& pixels, int width, int height, int left, int top,
                     BlockSize block) {
  std::array<int, 16> counts{};
  int right = std::min(left + block.width, width);
  int bottom = std::min(top + block.height, height);
  for (int y = std::max(top, 0); y < bottom; ++y) {
    for (int x = std::max(left, 0); x < right; ++x) {
      ++counts[pixels[static_cast<size_t>(y) * width + x] & 15];
    }
  }
  uint8_t best = 0;
  for (uint8_t colour = 1; colour < 16; ++colour) {
    if (counts[colour] > counts[best] || (best == 0 && counts[colour] > 0)) best = colour;
  }
  return best;
}

PixelBox window_of(const PageGlyph& glyph, int glyph_height) {
  return {glyph.x, glyph.y, kPageGlyphWidth, glyph_height};
}

// The corners of the glyph windows that meet a change (up to a window less
// a pixel left of it and above it), and of the glyphs that overlap one of
// those (as far again, either way).
PixelBox glyph_search(const PixelBox& change, int glyph_height) {
  const int across = kPageGlyphWidth - 1;
  const int down = glyph_height - 1;
  return {change.left - 2 * across, change.top - 2 * down, change.width + 3 * across,
          change.height + 3 * down};
}

bool inside_any(const std::vector<PixelBox>& boxes, int x, int y) {
  return std::any_of(boxes.begin(), boxes.end(), [&](const PixelBox& box) {
    return x >= box.left && x < box.right() && y >= box.top && y < box.bottom();
  });
}

int floor_mod(int value, int divisor) { return ((value % divisor) + divisor) % divisor; }

}  // namespace

HalfBlockPicture::Layout HalfBlockPicture::layout_for(const GraphicsAdapter& adapter,
                                                      BlockSize block, TerminalSize size) {
  Layout layout;
  layout.block_width = block.width;
  layout.block_height = block.height;
  layout.size = {std::max(size.columns, 1), std::max(size.rows, 1)};
  layout.background = adapter.background & 15;
  PixelBox drawn = drawn_area(adapter);
  if (drawn.empty()) return layout;
  // The box grows to the blocks around it, a terminal row being two blocks.
  int left = drawn.left - floor_mod(drawn.left - block.x_origin, block.width);
  int top = drawn.top - floor_mod(drawn.top, 2 * block.height);
  layout.box = {left, top, drawn.left + drawn.width - left, drawn.top + drawn.height - top};
  layout.columns = (layout.box.width + block.width - 1) / block.width;
  layout.rows = (layout.box.height + 2 * block.height - 1) / (2 * block.height);
  layout.shown_columns = std::min(layout.columns, layout.size.columns);
  layout.shown_rows = layout.rows;
  if (layout.columns > layout.size.columns || layout.rows > layout.size.rows) {
    layout.notice_row = std::min(layout.size.rows, layout.rows + 1);
    layout.shown_rows = layout.notice_row - 1;
  }
  return layout;
}

std::string HalfBlockPicture::colour_parameters(bool foreground, uint8_t colour) const {
  if (depth_ == ColourDepth::ansi16) {
    return foreground ? foreground_parameters(colour, Palette::ansi16)
                      : background_parameters(colour, Palette::ansi16);
  }
  if (depth_ == ColourDepth::indexed256) {
    return (foreground ? "38;5;" : "48;5;") + std::to_string(xterm256_index(colour));
  }
  Rgb rgb = standard_colours()[colour & 15];
  return (foreground ? "38;2;" : "48;2;") + std::to_string(rgb.red) + ";" +
         std::to_string(rgb.green) + ";" + std::to_string(rgb.blue);
}

std::string HalfBlockPicture::erase(const Layout& layout) {
  layout_ = layout;
  shadow_.assign(static_cast<size_t>(layout.size.columns) * layout.size.rows,
                 ShownCell{layout.background, layout.background});
  // The whole terminal in the page's background colour, the cursor hidden.
  std::string out =
      "\x1b[0;" + colour_parameters(false, layout.background) + "m\x1b[?25l\x1b[H\x1b[2J";
  if (!background_erase_) out += spaces_over(layout.size);
  fg_ = -1;
  bg_ = layout.background;
  cursor_column_ = cursor_row_ = 1;
  if (layout.notice_row != 0) {
    std::string notice = small_terminal_picture_notice(layout.size, {layout.columns, layout.rows});
    notice.resize(std::min<size_t>(notice.size(), static_cast<size_t>(layout.size.columns)));
    move_to(out, 1, layout.notice_row);
    out += "\x1b[" + colour_parameters(true, kNoticeForeground) + ";" +
           colour_parameters(false, kNoticeBackground) + "m" + notice;
    fg_ = kNoticeForeground;
    bg_ = kNoticeBackground;
    cursor_column_ = cursor_row_ = 0;
    for (int column = 1; column <= layout.size.columns; ++column) {
      shadow_[static_cast<size_t>(layout.notice_row - 1) * layout.size.columns + column - 1] = {};
    }
  }
  return out;
}

void HalfBlockPicture::move_to(std::string& out, int column, int row) {
  bool known = cursor_column_ != 0 && cursor_row_ != 0;
  if (known && row == cursor_row_ && column == cursor_column_) return;
  if (known && row == cursor_row_ && column > cursor_column_) {
    int distance = column - cursor_column_;
    out += distance == 1 ? std::string("\x1b[C") : "\x1b[" + std::to_string(distance) + "C";
  } else {
    out += "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
  }
  cursor_column_ = column;
  cursor_row_ = row;
}

void HalfBlockPicture::write_cell(std::string& out, int column, int row, ShownCell want) {
  move_to(out, column, row);
  std::string parameters;
  auto add = [&parameters](const std::string& more) {
    if (!parameters.empty()) parameters += ';';
    parameters += more;
  };
  bool solid = want.code == 0 && want.upper == want.lower;  // a blank in the background colour
  if (!solid && fg_ != want.upper) {
    add(colour_parameters(true, want.upper));
    fg_ = want.upper;
  }
  if (bg_ != want.lower) {
    add(colour_parameters(false, want.lower));
    bg_ = want.lower;
  }
  if (!parameters.empty()) out += "\x1b[" + parameters + "m";
  if (want.code != 0) {
    out += cp437_to_utf8(want.code);
  } else {
    out += solid ? " " : kUpperHalfBlock;
  }
  // After the terminal's last column the cursor waits to wrap.
  if (column >= layout_.size.columns) {
    cursor_column_ = cursor_row_ = 0;
  } else {
    ++cursor_column_;
  }
}

void HalfBlockPicture::restore_plain(const GraphicsAdapter& adapter, const PixelBox& area) {
  PixelBox box = intersected(area, {0, 0, adapter.width, adapter.height});
  const uint8_t* page = adapter.visual_pixels();
  uint8_t* plain = plain_.data();
  // Counted in a local: a store of a byte could be a store into the member,
  // which the compiler would then reload and store again at every pixel.
  long drawn = plain_drawn_;
  const auto width = static_cast<size_t>(box.width);
  for (int y = box.top; y < box.bottom(); ++y) {
    const size_t row = static_cast<size_t>(y) * adapter.width + box.left;
    drawn += count_nonzero(page + row, width) - count_nonzero(plain + row, width);
    std::memcpy(plain + row, page + row, width);
  }
  for (const PageGlyph& glyph : glyphs_) {
    PixelBox text = intersected(window_of(glyph, glyph_height_), box);
    for (int y = text.top; y < text.bottom(); ++y) {
      size_t row = static_cast<size_t>(y) * adapter.width;
      for (int x = text.left; x < text.right(); ++x) {
        drawn -= plain[row + x] != 0;
        plain[row + x] = 0;
      }
    }
  }
  plain_drawn_ = drawn;
}

// A text in the terminal row of its glyphs' middle, from its first glyph.
int HalfBlockPicture::row_of(const PageText& text) const {
  return (text.y + glyph_height_ / 2 - layout_.box.top) / (2 * block_.height);
}

void HalfBlockPicture::put_text(const PageText& text) {
  int row = row_of(text);
  int column = (text.x - layout_.box.left) / block_.width;
  if (row < 0 || row >= layout_.rows) return;
  for (size_t i = 0; i < text.codes.size(); ++i) {
    int at = column + static_cast<int>(i);
    uint8_t code = static_cast<uint8_t>(text.codes[i]);
    if (code == ' ' || at < 0 || at >= layout_.columns) continue;
    text_cells_[static_cast<size_t>(row) * layout_.columns + at] = {text.colour, layout_.background,
                                                                    code};
  }
}

void HalfBlockPicture::put_texts() {
  texts_ = texts_of(glyphs_);
  text_cells_.assign(static_cast<size_t>(layout_.columns) * layout_.rows, ShownCell{});
  for (const PageText& text : texts_) put_text(text);
}

void HalfBlockPicture::put_changed_texts(std::vector<size_t>& dirty) {
  std::vector<PageText> texts = texts_of(glyphs_);
  // The rows where a text came, went or changed are put again whole, with
  // every text in them, a later one over an earlier one as before.
  std::vector<int> rows;
  auto note_rows_of_missing = [&](const std::vector<PageText>& these,
                                  const std::vector<PageText>& others) {
    for (const PageText& text : these) {
      if (std::find(others.begin(), others.end(), text) == others.end()) {
        rows.push_back(row_of(text));
      }
    }
  };
  note_rows_of_missing(texts_, texts);
  note_rows_of_missing(texts, texts_);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  texts_ = std::move(texts);
  const auto columns = static_cast<size_t>(layout_.columns);
  std::vector<ShownCell> before(columns);
  for (int row : rows) {
    if (row < 0 || row >= layout_.rows) continue;
    ShownCell* cells = text_cells_.data() + static_cast<size_t>(row) * columns;
    std::copy(cells, cells + columns, before.begin());
    std::fill(cells, cells + columns, ShownCell{});
    for (const PageText& text : texts_) {
      if (row_of(text) == row) put_text(text);
    }
    for (size_t column = 0; column < columns; ++column) {
      if (!(before[column] == cells[column]))
        dirty.push_back(static_cast<size_t>(row) * columns + column);
    }
  }
}

HalfBlockPicture::ShownCell HalfBlockPicture::cell_at(int column, int row) const {
  const ShownCell& text = text_cells_[static_cast<size_t>(row) * layout_.columns + column];
  if (text.code != 0) return text;
  auto colour_at = [&](int pixel_row) {
    uint8_t colour =
        block_colour(plain_, page_width_, page_height_, layout_.box.left + column * block_.width,
                     layout_.box.top + pixel_row * block_.height, block_);
    return colour == 0 ? layout_.background : colour;
  };
  return {colour_at(2 * row), colour_at(2 * row + 1)};
}

void HalfBlockPicture::write_if_changed(std::string& out, int column, int row) {
  if (column >= layout_.shown_columns || row >= layout_.shown_rows) return;
  ShownCell want = cell_at(column, row);
  ShownCell& have = shadow_[static_cast<size_t>(row) * layout_.size.columns + column];
  if (want == have) return;
  write_cell(out, column + 1, row + 1, want);
  have = want;
}

void HalfBlockPicture::write_changed(std::string& out, std::vector<size_t>& cells) {
  // Row by row, left to right, each once: the cursor moves as it did when
  // the whole picture was looked through.
  std::sort(cells.begin(), cells.end());
  cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
  const auto columns = static_cast<size_t>(layout_.columns);
  for (size_t at : cells) {
    write_if_changed(out, static_cast<int>(at % columns), static_cast<int>(at / columns));
  }
}

std::string HalfBlockPicture::whole_frame(const GraphicsAdapter& adapter, TerminalSize size) {
  mode_ = adapter.mode;
  visual_page_ = adapter.visual_page;
  page_width_ = adapter.width;
  page_height_ = adapter.height;
  glyph_height_ = page_glyph_height(adapter.mode);
  shown_.take(adapter);
  glyphs_ = without_overlaps(find_page_glyphs(adapter, {0, 0, adapter.width, adapter.height}),
                             glyph_height_);
  plain_.assign(static_cast<size_t>(adapter.width) * adapter.height, 0);
  plain_drawn_ = 0;
  restore_plain(adapter, {0, 0, adapter.width, adapter.height});
  block_ = only_text() ? BlockSize{kPageGlyphWidth, glyph_height_ / 2, 0}
                       : half_block_scale(adapter.mode);
  Layout wanted = layout_for(adapter, block_, size);
  std::string out;
  if (!drawn_ || !(wanted == layout_)) out = erase(wanted);
  drawn_ = true;
  put_texts();
  for (int row = 0; row < layout_.shown_rows; ++row) {
    for (int column = 0; column < layout_.shown_columns; ++column) {
      write_if_changed(out, column, row);
    }
  }
  return out;
}

// Only the cells of the changed pixels and of the texts that changed are
// worked out again; glyphs are looked for near the changes only, and only
// the glyphs that may overlap one found there are weighed against it again.
std::string HalfBlockPicture::changed_frame(const GraphicsAdapter& adapter,
                                            const std::vector<PixelBox>& drawn, TerminalSize size) {
  std::vector<PixelBox> changes = shown_.take_changes(adapter, drawn);
  if (changes.empty()) return {};
  // A glyph whose window meets a change is found again; so is one that a
  // glyph overlapping it hid.
  std::vector<PixelBox> search;
  for (const PixelBox& change : changes) {
    if (!layout_.box.contains(change)) return whole_frame(adapter, size);
    search.push_back(glyph_search(change, glyph_height_));
  }
  bool was_only_text = only_text();
  std::vector<PixelBox> affected = changes;
  std::vector<PageGlyph> found;
  for (const PixelBox& area : search) {
    for (const PageGlyph& glyph : find_page_glyphs(adapter, area)) found.push_back(glyph);
  }
  // The glyphs kept from before are apart from each other: only those that
  // overlap one found now can lose or win against it.
  auto overlaps_found = [&](const PageGlyph& glyph) {
    return std::any_of(found.begin(), found.end(), [&](const PageGlyph& other) {
      return std::abs(other.x - glyph.x) < kPageGlyphWidth &&
             std::abs(other.y - glyph.y) < glyph_height_;
    });
  };
  std::vector<PageGlyph> kept;
  std::vector<PageGlyph> before;  // the glyphs near the changes before them
  std::vector<PageGlyph> near;
  for (const PageGlyph& glyph : glyphs_) {
    if (inside_any(search, glyph.x, glyph.y)) {
      affected.push_back(window_of(glyph, glyph_height_));
      before.push_back(glyph);
    } else if (overlaps_found(glyph)) {
      before.push_back(glyph);
      near.push_back(glyph);
    } else {
      kept.push_back(glyph);
    }
  }
  near.insert(near.end(), found.begin(), found.end());
  std::vector<PageGlyph> after = without_overlaps(std::move(near), glyph_height_);
  for (const PageGlyph& glyph : after) {
    if (inside_any(search, glyph.x, glyph.y)) affected.push_back(window_of(glyph, glyph_height_));
  }
  auto by_place = [](const PageGlyph& a, const PageGlyph& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  };
  std::sort(before.begin(), before.end(), by_place);
  std::sort(after.begin(), after.end(), by_place);
  const bool glyphs_changed = before != after;
  if (glyphs_changed) {
    kept.insert(kept.end(), after.begin(), after.end());
    glyphs_ = std::move(kept);
  }
  for (const PixelBox& area : affected) restore_plain(adapter, area);
  if (only_text() != was_only_text) return whole_frame(adapter, size);

  std::vector<size_t> dirty;
  if (glyphs_changed) put_changed_texts(dirty);
  for (const PixelBox& area : affected) {
    PixelBox box = intersected(area, layout_.box);
    if (box.empty()) continue;
    int first_column = (box.left - layout_.box.left) / block_.width;
    int last_column = (box.right() - 1 - layout_.box.left) / block_.width;
    int first_row = (box.top - layout_.box.top) / (2 * block_.height);
    int last_row = (box.bottom() - 1 - layout_.box.top) / (2 * block_.height);
    for (int row = first_row; row <= std::min(last_row, layout_.rows - 1); ++row) {
      for (int column = first_column; column <= std::min(last_column, layout_.columns - 1);
           ++column)
        dirty.push_back(static_cast<size_t>(row) * layout_.columns + column);
    }
  }
  std::string out;
  write_changed(out, dirty);
  return out;
}

std::string HalfBlockPicture::frame(const GraphicsAdapter& adapter,
                                    const std::vector<PixelBox>& drawn, TerminalSize size) {
  TerminalSize clamped{std::max(size.columns, 1), std::max(size.rows, 1)};
  if (drawn_ && adapter.generation == generation_ && clamped == layout_.size) return {};
  // A change that says nothing of where it drew changes everything.
  bool whole = !drawn_ || clamped != layout_.size || adapter.mode != mode_ ||
               adapter.visual_page != visual_page_ ||
               (adapter.background & 15) != layout_.background || drawn.empty();
  generation_ = adapter.generation;
  return whole ? whole_frame(adapter, size) : changed_frame(adapter, drawn, size);
}

std::string HalfBlockPicture::clear() {
  drawn_ = false;
  fg_ = bg_ = -1;
  cursor_column_ = cursor_row_ = 0;
  return "\x1b[0m\x1b[H\x1b[2J";
}

// The middle of the block a point falls on: a cell's upper half shows one
// block, its lower half the next.
std::optional<PagePoint> HalfBlockPicture::page_point(double column, double row) const {
  if (!drawn_) return std::nullopt;
  const auto block_column = static_cast<int>(std::floor(column));
  const auto block_row = static_cast<int>(std::floor(2 * row));
  return PagePoint{layout_.box.left + block_column * block_.width + block_.width / 2,
                   layout_.box.top + block_row * block_.height + block_.height / 2};
}

// cppcheck-suppress unusedFunction ; tests read what each cell shows
HalfBlockPicture::ShownCell HalfBlockPicture::shown(int column, int row) const {
  if (!drawn_ || column < 1 || row < 1 || column > layout_.size.columns ||
      row > layout_.size.rows) {
    return {};
  }
  return shadow_[static_cast<size_t>(row - 1) * layout_.size.columns + column - 1];
}

}  // namespace platform

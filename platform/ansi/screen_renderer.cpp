#include "ansi/screen_renderer.h"

#include <algorithm>

#include "pc/cp437.h"

namespace platform {

namespace {

bool blank_glyph(uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

bool shows_something(const Cell& cell) { return !blank_glyph(cell.ch) || (cell.attr & 0xF0) != 0; }

// Blanks on the same background look the same whatever their foreground.
bool looks_same(const Cell& a, const Cell& b) {
  if (a == b) return true;
  return blank_glyph(a.ch) && blank_glyph(b.ch) && (a.attr & 0xF0) == (b.attr & 0xF0);
}

void cursor_position(std::string& out, int column, int row) {
  out += "\x1b[";
  if (row != 1 || column != 1) out += std::to_string(row);
  if (column != 1) out += ";" + std::to_string(column);
  out += 'H';
}

constexpr char kResetColours[] = "\x1b[0m";
constexpr char kShowCursor[] = "\x1b[?25h";
constexpr char kHideCursor[] = "\x1b[?25l";
constexpr char kEraseDisplay[] = "\x1b[2J";
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1000l";

}  // namespace

FrameLayout frame_layout(TerminalSize size) {
  FrameLayout layout;
  int columns = std::max(size.columns, 1);
  int rows = std::max(size.rows, 1);
  layout.columns = std::min(columns, kScreenColumns);
  if (columns >= kScreenColumns && rows >= kScreenRows) return layout;
  layout.notice_row = std::min(rows, kScreenRows + 1);
  layout.rows = layout.notice_row;
  layout.screen_rows = layout.notice_row - 1;
  return layout;
}

std::string small_terminal_notice(TerminalSize size) {
  return "Terminal is " + std::to_string(size.columns) + "x" + std::to_string(size.rows) +
         ": enlarge it to 80x25.";
}

std::string ScreenRenderer::flow(std::vector<TeletypeChar>& written) {
  std::string out;
  for (const TeletypeChar& item : written) {
    if (item.ch == '\n' || item.ch == '\r' || item.ch == '\b') {
      // A coloured background would paint the line scrolled in by a line feed.
      if (item.ch == '\n' && (line_attr_ & 0xF0) != (kDefaultAttribute & 0xF0)) {
        out += kResetColours;
        line_attr_ = kDefaultAttribute;
      }
      out += static_cast<char>(item.ch);
      continue;
    }
    if (item.attr != line_attr_) {
      out += line_attribute(item.attr, palette_);
      line_attr_ = item.attr;
    }
    out += cp437_to_utf8(item.ch);
  }
  written.clear();
  return out;
}

std::string ScreenRenderer::erase(TerminalSize size) {
  size_ = size;
  layout_ = frame_layout(size);
  notice_ = layout_.notice_row != 0 ? small_terminal_notice(size) : std::string();
  shadow_.fill(Cell{' ', kDefaultAttribute});
  std::string out = "\x1b[H";
  out += attribute_change(-1, kDefaultAttribute, palette_);
  out += kEraseDisplay;
  attr_ = kDefaultAttribute;
  cursor_column_ = 1;
  cursor_row_ = 1;
  return out;
}

std::string ScreenRenderer::take_over(TerminalSize size) {
  std::string out = kResetColours;
  for (int row = 0; row < std::max(size.rows, 1); ++row) out += "\r\n";
  out += erase(size);
  taken_over_ = true;
  return out;
}

std::string ScreenRenderer::redraw(TerminalSize size) {
  cursor_visible_ = -1;  // the program may have been stopped, and the cursor shown meanwhile
  if (!taken_over_) {
    size_ = size;
    layout_ = frame_layout(size);
    return {};
  }
  return erase(size);
}

Cell ScreenRenderer::wanted(const TextScreen& screen, int column, int row, bool with_notice) const {
  if (row == layout_.notice_row && with_notice) {
    size_t at = static_cast<size_t>(column - 1);
    char ch = at < notice_.size() ? notice_[at] : ' ';
    return Cell{static_cast<uint8_t>(ch), kNoticeAttribute};
  }
  if (row <= kScreenRows) return screen.at(column, row);
  return Cell{' ', kDefaultAttribute};
}

void ScreenRenderer::move_to(std::string& out, int column, int row) {
  bool known = cursor_column_ != 0 && cursor_row_ != 0;
  if (known && row == cursor_row_ && column == cursor_column_) return;
  if (known && row == cursor_row_ && column > cursor_column_) {
    int distance = column - cursor_column_;
    out += distance == 1 ? std::string("\x1b[C") : "\x1b[" + std::to_string(distance) + "C";
  } else if (known && column == 1 && row == cursor_row_) {
    out += '\r';
  } else if (known && column == 1 && row == cursor_row_ + 1) {
    out += "\r\n";
  } else {
    cursor_position(out, column, row);
  }
  cursor_column_ = column;
  cursor_row_ = row;
}

std::string ScreenRenderer::cells(const TextScreen& screen, bool with_notice) {
  std::string out;
  for (int row = 1; row <= layout_.rows; ++row) {
    for (int column = 1; column <= layout_.columns; ++column) {
      Cell want = wanted(screen, column, row, with_notice);
      Cell& have = shadow_[index(column, row)];
      if (looks_same(want, have)) continue;
      move_to(out, column, row);
      if (want.attr != attr_) {
        out += attribute_change(attr_, want.attr, palette_);
        attr_ = want.attr;
      }
      out += cp437_to_utf8(want.ch);
      have = want;
      // After the terminal's last column the cursor waits to wrap: its
      // position is not to be relied on.
      if (column >= size_.columns) {
        cursor_column_ = cursor_row_ = 0;
      } else {
        ++cursor_column_;
      }
    }
  }
  return out;
}

void ScreenRenderer::set_cursor_visible(std::string& out, bool visible) {
  if (static_cast<int>(visible) == cursor_visible_) return;
  out += visible ? kShowCursor : kHideCursor;
  cursor_visible_ = visible ? 1 : 0;
}

std::string ScreenRenderer::cursor(const TextScreen& screen) {
  std::string out;
  bool fits = screen.cursor_column <= layout_.columns && screen.cursor_row <= layout_.screen_rows;
  bool visible = screen.cursor_shape != CursorShape::hidden && fits;
  if (visible) move_to(out, screen.cursor_column, screen.cursor_row);
  set_cursor_visible(out, visible);
  return out;
}

std::string ScreenRenderer::frame(TextScreen& screen) {
  if (!taken_over_) {
    std::string out = flow(screen.teletype);
    set_cursor_visible(out, screen.cursor_shape != CursorShape::hidden);
    return out;
  }
  std::string out = cells(screen, true);
  out += cursor(screen);  // after the cells, which move the cursor
  return out;
}

int ScreenRenderer::last_shown_row() const {
  for (int row = layout_.rows; row >= 1; --row) {
    for (int column = 1; column <= layout_.columns; ++column) {
      if (shows_something(shadow_[index(column, row)])) return row;
    }
  }
  return 0;
}

std::string ScreenRenderer::restore_sequence() const {
  std::string out = mouse_reporting_ ? kMouseOff : "";
  out += kResetColours;
  out += kShowCursor;
  if (!taken_over_) return out;
  int last = last_shown_row();
  if (last == 0) {
    out += "\x1b[H";
  } else {
    cursor_position(out, 1, last);
    out += "\r\n";
  }
  return out;
}

std::string ScreenRenderer::finish(TextScreen& screen) {
  std::string out;
  if (taken_over_) {
    out = cells(screen, false);
  } else {
    out = flow(screen.teletype);
  }
  out += restore_sequence();
  mouse_reporting_ = false;
  attr_ = -1;
  cursor_column_ = cursor_row_ = 0;
  cursor_visible_ = 1;
  line_attr_ = kDefaultAttribute;
  return out;
}

std::string ScreenRenderer::mouse_reporting(bool on) {
  if (on == mouse_reporting_) return {};
  mouse_reporting_ = on;
  return on ? kMouseOn : kMouseOff;
}

}  // namespace platform

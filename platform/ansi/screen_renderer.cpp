#include "ansi/screen_renderer.h"

#include <algorithm>

#include "pc/cp437.h"
#include "tty/keyboard_modes.h"

namespace platform {

namespace {

bool blank_glyph(uint8_t ch) { return ch == ' ' || ch == 0 || ch == 255; }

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
constexpr char kHome[] = "\x1b[H";
// Presses, releases and moves with a button held (1002), told as SGR
// reports (1006).
constexpr char kMouseOn[] = "\x1b[?1002h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1002l";
constexpr char kMousePixelsOn[] = "\x1b[?1016h";
constexpr char kMousePixelsOff[] = "\x1b[?1016l";

}  // namespace

FrameLayout frame_layout(TerminalSize size, bool last_row_blank) {
  FrameLayout layout;
  int columns = std::max(size.columns, 1);
  int rows = std::max(size.rows, 1);
  layout.columns = std::min(columns, kScreenColumns);
  if (columns >= kScreenColumns && rows >= kScreenRows) return layout;
  if (columns >= kScreenColumns && rows == kScreenRows - 1 && last_row_blank) {
    layout.rows = layout.screen_rows = rows;
    return layout;
  }
  layout.notice_row = std::min(rows, kScreenRows + 1);
  layout.rows = layout.notice_row;
  layout.screen_rows = layout.notice_row - 1;
  return layout;
}

bool last_row_blank(const TextScreen& screen) {
  if (screen.cursor_row == kScreenRows && screen.cursor_shape != CursorShape::hidden) return false;
  for (int column = 1; column <= kScreenColumns; ++column) {
    if (!blank_glyph(screen.at(column, kScreenRows).ch)) return false;
  }
  return true;
}

std::string small_terminal_notice(TerminalSize size) {
  return "Terminal is " + std::to_string(size.columns) + "x" + std::to_string(size.rows) +
         ": enlarge it to 80x25.";
}

std::string spaces_over(TerminalSize size) {
  std::string out;
  const std::string row(static_cast<size_t>(std::max(size.columns, 1)), ' ');
  for (int at = 1; at <= std::max(size.rows, 1); ++at) out += "\x1b[" + std::to_string(at) + "H" + row;
  return out + kHome;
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
      // A fresh line needs both a line feed and a carriage return (output is
      // not translated), in either order.
      if (item.ch == '\n') flow_line_fed_ = true;
      if (item.ch == '\r') flow_carriage_returned_ = true;
      if (item.ch == '\b') flow_line_fed_ = flow_carriage_returned_ = false;
      continue;
    }
    flow_line_fed_ = flow_carriage_returned_ = false;
    if (item.attr != line_attr_) {
      out += line_attribute(item.attr, traits_.palette);
      line_attr_ = item.attr;
    }
    out += cp437_to_utf8(item.ch);
  }
  written.clear();
  return out;
}

std::string ScreenRenderer::erase(TerminalSize size) {
  size_ = size;
  layout_ = frame_layout(size, last_row_blank_);
  notice_ = layout_.notice_row != 0 ? small_terminal_notice(size) : std::string();
  shadow_.fill(Cell{' ', kDefaultAttribute});
  std::string out = "\x1b[H";
  out += attribute_change(-1, kDefaultAttribute, traits_.palette);
  out += kEraseDisplay;
  if (!traits_.background_erase) out += spaces_over(size);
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
    layout_ = frame_layout(size, last_row_blank_);
    return {};
  }
  return erase(size);
}

Cell ScreenRenderer::wanted(const TextScreen& screen, int column, int row) const {
  if (row == layout_.notice_row) {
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

std::string ScreenRenderer::cells(const TextScreen& screen) {
  std::string out;
  for (int row = 1; row <= layout_.rows; ++row) {
    for (int column = 1; column <= layout_.columns; ++column) {
      Cell want = wanted(screen, column, row);
      Cell& have = shadow_[index(column, row)];
      if (looks_same(want, have)) continue;
      move_to(out, column, row);
      if (want.attr != attr_) {
        out += attribute_change(attr_, want.attr, traits_.palette);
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
  std::string out;
  bool blank = last_row_blank(screen);
  if (blank != last_row_blank_) {
    last_row_blank_ = blank;
    // Rows move between the screen and the notice: all is drawn anew.
    if (frame_layout(size_, blank) != layout_) out = erase(size_);
  }
  out += cells(screen);
  out += cursor(screen);  // after the cells, which move the cursor
  return out;
}

std::string ScreenRenderer::to_terminal(const char* request) const {
  if (!traits_.inside_gnu_screen) return request;
  return std::string("\x1bP") + request + "\x1b\\";
}

std::string ScreenRenderer::modes_off() const {
  std::string out = picture_removal_;
  if (mouse_pixels_) out += kMousePixelsOff;
  if (mouse_reporting_) out += kMouseOff;
  if (alt_keys_) out += to_terminal(kKeyboardModesRestored);
  return out;
}

std::string ScreenRenderer::restore_sequence() const {
  std::string out = modes_off();
  out += kResetColours;
  out += kShowCursor;
  if (taken_over_) {
    out += kHome;
    out += kEraseDisplay;
  } else if (!flow_line_fed_ || !flow_carriage_returned_) {
    out += "\r\n";
  }
  return out;
}

std::string ScreenRenderer::plain_text(const TextScreen& screen) const {
  std::string out = kHome;
  out += kEraseDisplay;
  std::string blank_lines;  // line ends not yet written: nothing may follow
  uint8_t attr = kDefaultAttribute;
  for (int row = 1; row <= std::min(size_.rows, kScreenRows); ++row) {
    int last = 0;  // the last character of the row
    for (int column = 1; column <= layout_.columns; ++column) {
      if (!blank_glyph(screen.at(column, row).ch)) last = column;
    }
    if (last > 0) {
      out += blank_lines;
      blank_lines.clear();
    }
    for (int column = 1; column <= last; ++column) {
      const Cell& cell = screen.at(column, row);
      // Blanks are left unpainted, whatever colour the screen was cleared in;
      // characters keep both their colours, readable on any background.
      bool blank = blank_glyph(cell.ch);
      if (!blank && cell.attr != attr) {
        out += cell.attr == kDefaultAttribute ? kResetColours
                                              : attribute_change(-1, cell.attr, traits_.palette);
        attr = cell.attr;
      } else if (blank && attr != kDefaultAttribute) {
        out += kResetColours;
        attr = kDefaultAttribute;
      }
      if (blank) {
        out += ' ';
      } else {
        out += cp437_to_utf8(cell.ch);
      }
    }
    if (attr != kDefaultAttribute) {
      out += kResetColours;  // a background would paint the next line
      attr = kDefaultAttribute;
    }
    (last > 0 ? out : blank_lines) += "\r\n";
  }
  return out;
}

std::string ScreenRenderer::finish(TextScreen& screen) {
  std::string out = taken_over_ ? std::string() : flow(screen.teletype);
  out += modes_off();
  out += kResetColours;
  out += kShowCursor;
  if (taken_over_) {
    out += plain_text(screen);
  } else if (!flow_line_fed_ || !flow_carriage_returned_) {
    out += "\r\n";
  }
  mouse_reporting_ = false;
  mouse_pixels_ = false;
  alt_keys_ = false;
  picture_removal_.clear();
  attr_ = -1;
  cursor_column_ = cursor_row_ = 0;
  cursor_visible_ = 1;
  line_attr_ = kDefaultAttribute;
  flow_line_fed_ = flow_carriage_returned_ = true;
  return out;
}

std::string ScreenRenderer::alt_keys_as_escape() {
  if (alt_keys_) return {};
  alt_keys_ = true;
  return to_terminal(kAltKeysAsEscape);
}

std::string ScreenRenderer::modes_again() const {
  std::string out = mouse_reporting_ ? kMouseOn : "";
  if (mouse_pixels_) out += kMousePixelsOn;
  if (alt_keys_) out += to_terminal(kAltKeysAsEscape);
  return out;
}

std::string ScreenRenderer::mouse_reporting(bool on) {
  if (on == mouse_reporting_) return {};
  std::string out = on ? "" : mouse_pixels(false);
  mouse_reporting_ = on;
  return out + (on ? kMouseOn : kMouseOff);
}

std::string ScreenRenderer::mouse_pixels(bool on) {
  if (on == mouse_pixels_) return {};
  mouse_pixels_ = on;
  return on ? kMousePixelsOn : kMousePixelsOff;
}

}  // namespace platform

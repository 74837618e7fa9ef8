// Turns the text screen into the bytes that bring a terminal up to date with
// it. Pure: it keeps a shadow of what the terminal shows and writes nothing
// itself, so every byte it produces can be checked by a test.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ansi/sgr_colors.h"
#include "pc/text_screen.h"
#include "tty/terminal_size.h"

namespace platform {

// A terminal that reports no size is taken to be as large as the screen.
static_assert(TerminalSize{}.columns == kScreenColumns && TerminalSize{}.rows == kScreenRows);

// Which part of the terminal shows what. A terminal of at least 80 x 25 shows
// the screen at its top-left. A smaller one shows the columns that fit and,
// in its last row (or in row 26 when only the width is short), a notice.
struct FrameLayout {
  int columns = kScreenColumns;   // columns drawn
  int rows = kScreenRows;         // rows drawn, the notice row included
  int screen_rows = kScreenRows;  // rows of the text screen among them
  int notice_row = 0;             // 0 when the whole screen fits
};
FrameLayout frame_layout(TerminalSize size);

// The one-line notice of a terminal smaller than the screen.
std::string small_terminal_notice(TerminalSize size);

// Black on light grey, so the notice does not look like part of the screen.
constexpr uint8_t kNoticeAttribute = 0x70;

class ScreenRenderer {
 public:
  explicit ScreenRenderer(Palette palette = Palette::ansi16) : palette_(palette) {}

  // Line mode: the characters written so far, as a flow of text at the
  // shell's cursor; the vector is emptied.
  std::string flow(std::vector<TeletypeChar>& written);

  // The first full-screen picture: the shell's visible lines are scrolled
  // into the scrollback, then the display is erased to light grey on black.
  std::string take_over(TerminalSize size);
  // Erases the display and forgets what it showed, so the next frame draws
  // every cell (after a resize, or when the program is resumed).
  std::string redraw(TerminalSize size);
  // After take_over: the cells that differ from what the terminal shows, the
  // colour changes they need, then the text cursor where the screen has it.
  // Before: the flow of line mode, and the cursor shown or hidden.
  std::string frame(TextScreen& screen);
  // The last frame, without the small-terminal notice, then the terminal's
  // own colours, the cursor shown, and the cursor on column 1 below the last
  // row that shows anything. In line mode: the remaining flow, then the
  // terminal's colours and the cursor shown.
  std::string finish(TextScreen& screen);

  // What gives the terminal back at once when the program is stopped or
  // killed between two batches: mouse reports off if they were on, the
  // terminal's own colours, the cursor shown, and, after a take-over, the
  // cursor below the last drawn row.
  std::string restore_sequence() const;

  // Turns the terminal's reports of mouse clicks (xterm's SGR form) on or
  // off; nothing when they already are so. finish turns them off.
  std::string mouse_reporting(bool on);

  bool taken_over() const { return taken_over_; }
  TerminalSize size() const { return size_; }
  const FrameLayout& layout() const { return layout_; }
  // What the terminal shows at a position of the drawn part.
  const Cell& shown(int column, int row) const { return shadow_[index(column, row)]; }

 private:
  static constexpr int kMaxRows = kScreenRows + 1;
  static int index(int column, int row) { return (row - 1) * kScreenColumns + (column - 1); }

  std::string erase(TerminalSize size);
  std::string cells(const TextScreen& screen, bool with_notice);
  std::string cursor(const TextScreen& screen);
  Cell wanted(const TextScreen& screen, int column, int row, bool with_notice) const;
  void move_to(std::string& out, int column, int row);
  void set_cursor_visible(std::string& out, bool visible);
  int last_shown_row() const;

  Palette palette_;
  bool taken_over_ = false;
  bool mouse_reporting_ = false;
  TerminalSize size_;
  FrameLayout layout_;
  std::string notice_;
  std::array<Cell, kScreenColumns * kMaxRows> shadow_{};
  int attr_ = -1;                           // the terminal's colours; -1 when not known
  int cursor_column_ = 0, cursor_row_ = 0;  // where the terminal's cursor is; 0 when not known
  int cursor_visible_ = 1;                  // -1 when not known
  uint8_t line_attr_ = kDefaultAttribute;   // colours of the line-mode flow
};

}  // namespace platform

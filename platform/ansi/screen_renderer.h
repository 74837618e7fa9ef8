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
// the screen at its top-left, and so does one of 80 x 24, the size most
// terminals open at, while the screen's last row is blank. A smaller one
// shows the columns that fit and, in its last row (or in row 26 when only the
// width is short), a notice.
struct FrameLayout {
  int columns = kScreenColumns;   // columns drawn
  int rows = kScreenRows;         // rows drawn, the notice row included
  int screen_rows = kScreenRows;  // rows of the text screen among them
  int notice_row = 0;             // 0 when the whole screen fits
  friend bool operator==(const FrameLayout&, const FrameLayout&) = default;
};
FrameLayout frame_layout(TerminalSize size, bool last_row_blank = false);

// True when the screen's last row shows no character and not the cursor:
// a terminal one row short loses nothing then.
bool last_row_blank(const TextScreen& screen);

// The one-line notice of a terminal smaller than the screen.
std::string small_terminal_notice(TerminalSize size);

// Spaces over the whole terminal in the colours set, then the cursor home:
// what an erase paints where the terminal's own does not (no bce).
std::string spaces_over(TerminalSize size);

// Black on light grey, so the notice does not look like part of the screen.
constexpr uint8_t kNoticeAttribute = 0x70;

// What the renderer needs to know of the terminal beyond what every VT100
// does.
struct TerminalTraits {
  Palette palette = Palette::ansi16;
  // An erase paints in the background colour set (terminfo `bce`); where it
  // does not (GNU screen), spaces in the colour follow it.
  bool background_erase = true;
  // GNU screen stands between: the keyboard modes are meant for the terminal
  // outside it, and go to it as a string screen passes on (DCS).
  bool inside_gnu_screen = false;
};

class ScreenRenderer {
 public:
  explicit ScreenRenderer(TerminalTraits traits = {}) : traits_(traits) {}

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
  // The modes of the run switched off, the terminal's own colours and the
  // cursor shown; then, after a take-over, the display erased and the last
  // screen's characters drawn again (light grey on black in the terminal's
  // own colours, any other attribute in both its colours, so white on black
  // stays readable on a white terminal) while its blanks stay unpainted, so
  // the terminal is not left painted, with the cursor on column 1 below its
  // last line; in line mode the remaining flow
  // first, and the cursor at the start of a line.
  std::string finish(TextScreen& screen);

  // What gives the terminal back at once when the program is stopped or
  // killed between two batches: the picture taken off, the modes of the run
  // switched off, the terminal's own colours, the cursor shown; after a
  // take-over the display erased with the cursor at its top, in line mode
  // the cursor at the start of a line.
  std::string restore_sequence() const;

  // Turns the terminal's reports of the mouse (presses, releases, moves with
  // a button held, in xterm's SGR form) on or off; nothing when they already
  // are so. finish turns them off.
  std::string mouse_reporting(bool on);
  bool mouse_reporting() const { return mouse_reporting_; }
  // Has the mouse reports tell pixels from the top-left corner of the
  // terminal rather than character cells (mode 1016), or cells again;
  // nothing when they already do. Turning the reports off turns this off.
  std::string mouse_pixels(bool on);
  bool mouse_pixels() const { return mouse_pixels_; }
  // Asks the terminal to send Alt+key as Esc and the key, once per run; the
  // terminal's own setting comes back with finish and restore_sequence.
  // Inside GNU screen both go to the terminal outside it.
  std::string alt_keys_as_escape();
  // The modes of the run switched on again after a stop, which gave the
  // terminal back.
  std::string modes_again() const;
  // What takes the picture on view off the terminal, for restore_sequence;
  // empty while none is on view.
  void set_picture_removal(std::string bytes) { picture_removal_ = std::move(bytes); }

  bool taken_over() const { return taken_over_; }
  TerminalSize size() const { return size_; }
  const FrameLayout& layout() const { return layout_; }
  // What the terminal shows at a position of the drawn part.
  const Cell& shown(int column, int row) const { return shadow_[index(column, row)]; }

 private:
  static constexpr int kMaxRows = kScreenRows + 1;
  static int index(int column, int row) { return (row - 1) * kScreenColumns + (column - 1); }

  std::string erase(TerminalSize size);
  std::string cells(const TextScreen& screen);
  std::string cursor(const TextScreen& screen);
  Cell wanted(const TextScreen& screen, int column, int row) const;
  void move_to(std::string& out, int column, int row);
  void set_cursor_visible(std::string& out, bool visible);
  std::string modes_off() const;
  // A request for the terminal itself, past GNU screen where it stands
  // between.
  std::string to_terminal(const char* request) const;
  // The screen as text under a prompt, from the top of an erased display,
  // and the cursor below it.
  std::string plain_text(const TextScreen& screen) const;

  TerminalTraits traits_;
  bool taken_over_ = false;
  bool mouse_reporting_ = false;
  bool mouse_pixels_ = false;
  bool alt_keys_ = false;
  std::string picture_removal_;
  bool last_row_blank_ = true;
  TerminalSize size_;
  FrameLayout layout_;
  std::string notice_;
  std::array<Cell, kScreenColumns * kMaxRows> shadow_{};
  int attr_ = -1;                           // the terminal's colours; -1 when not known
  int cursor_column_ = 0, cursor_row_ = 0;  // where the terminal's cursor is; 0 when not known
  int cursor_visible_ = 1;                  // -1 when not known
  uint8_t line_attr_ = kDefaultAttribute;   // colours of the line-mode flow
  // The flow has ended a line since its last character: the cursor is at
  // the start of an empty line.
  bool flow_line_fed_ = true;
  bool flow_carriage_returned_ = true;
};

}  // namespace platform

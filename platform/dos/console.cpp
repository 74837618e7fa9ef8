#include "dos/console.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>

#include "dos/video_memory.h"
#include "pc/text_screen.h"

namespace platform {

namespace {

void scroll_up(TextScreen& screen) {
  std::copy(screen.cells.begin() + kScreenColumns, screen.cells.end(), screen.cells.begin());
  std::fill(screen.cells.end() - kScreenColumns, screen.cells.end(), Cell{' ', screen.attribute});
}

void line_feed(TextScreen& screen) {
  if (screen.cursor_row == kScreenRows) {
    scroll_up(screen);
  } else {
    ++screen.cursor_row;
  }
}

// Room at once for a usage text or a line-mode report, not grown in steps.
void make_log_room(TextScreen& screen) {
  if (screen.teletype.capacity() == 0) screen.teletype.reserve(4096);
}

[[gnu::noinline]] void append_teletype(TextScreen& screen, uint8_t ch) {
  make_log_room(screen);
  screen.teletype.push_back({ch, screen.attribute});
}

// Once the screen is full, as while the programs draw, only a test is left.
void log_teletype(TextScreen& screen, uint8_t ch) {
  if (!screen.full_screen) [[unlikely]]
    append_teletype(screen, ch);
}

void write_char(TextScreen& screen, uint8_t ch) {
  switch (ch) {
    case '\n':
      line_feed(screen);
      log_teletype(screen, ch);
      return;
    case '\r':
      screen.cursor_column = 1;
      log_teletype(screen, ch);
      return;
    case '\a':
      return;
    case '\b':
      if (screen.cursor_column > 1) --screen.cursor_column;
      log_teletype(screen, ch);
      return;
    default:
      break;
  }
  screen.at(screen.cursor_column, screen.cursor_row) = Cell{ch, screen.attribute};
  log_teletype(screen, ch);
  if (++screen.cursor_column > kScreenColumns) {
    screen.cursor_column = 1;
    line_feed(screen);
    log_teletype(screen, '\r');
    log_teletype(screen, '\n');
  }
}

// Any byte but the four that move the cursor or ring is a glyph in CP437.
bool is_glyph(uint8_t ch) {
  return ch != 0 && ch != '\n' && ch != '\r' && ch != '\a' && ch != '\b';
}

// Glyphs that end before the row does, as write_char puts them one by one,
// in one pass: most of a usage text or a report is such runs.
void write_glyphs(TextScreen& screen, const uint8_t* glyphs, size_t count) {
  Cell* cell = &screen.at(screen.cursor_column, screen.cursor_row);
  for (size_t i = 0; i < count; ++i) cell[i] = Cell{glyphs[i], screen.attribute};
  if (!screen.full_screen) [[unlikely]] {
    const size_t logged = screen.teletype.size();
    make_log_room(screen);
    screen.teletype.resize(logged + count);
    TeletypeChar* entry = screen.teletype.data() + logged;
    for (size_t i = 0; i < count; ++i) entry[i] = {glyphs[i], screen.attribute};
  }
  screen.cursor_column += static_cast<int>(count);
}

}  // namespace

}  // namespace platform

using platform::text_screen;

int directvideo = 1;

void clrscr() {
  auto& screen = text_screen();
  screen.cells.fill(platform::Cell{' ', screen.attribute});
  screen.cursor_column = 1;
  screen.cursor_row = 1;
  screen.full_screen = true;
  screen.teletype.clear();
  platform::video_memory_written();
}

void gotoxy(int column, int row) {
  if (column < 1 || column > platform::kScreenColumns || row < 1 || row > platform::kScreenRows) {
    return;  // conio ignores positions off the screen
  }
  auto& screen = text_screen();
  screen.cursor_column = column;
  screen.cursor_row = row;
  // Placing text by position means the program owns the whole screen, as a
  // form does that draws without clearing first.
  screen.full_screen = true;
  screen.teletype.clear();
  platform::video_memory_written();
}

void textcolor(int color) {
  auto& screen = text_screen();
  screen.attribute = static_cast<uint8_t>((screen.attribute & 0xF0) | (color & 0x0F));
}

void textbackground(int color) {
  auto& screen = text_screen();
  screen.attribute = static_cast<uint8_t>((screen.attribute & 0x0F) | ((color & 0x0F) << 4));
}

void clreol() {
  auto& screen = text_screen();
  for (int column = screen.cursor_column; column <= platform::kScreenColumns; ++column) {
    screen.at(column, screen.cursor_row) = platform::Cell{' ', screen.attribute};
  }
  platform::video_memory_written();
}

void _setcursortype(int shape) {
  auto& screen = text_screen();
  switch (shape) {
    case kNoCursor:
      screen.cursor_shape = platform::CursorShape::hidden;
      break;
    case kSolidCursor:
      screen.cursor_shape = platform::CursorShape::solid;
      break;
    default:
      screen.cursor_shape = platform::CursorShape::normal;
      break;
  }
  platform::video_memory_written();
}

void putch(int ch) {
  auto& screen = text_screen();
  platform::write_char(screen, static_cast<uint8_t>(ch));
  platform::video_memory_written();
}

void cputs(const char* text) {
  auto& screen = text_screen();
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  while (*bytes) {
    // The last cell of a row wraps, so it goes by write_char.
    const auto room = static_cast<size_t>(platform::kScreenColumns - screen.cursor_column);
    size_t run = 0;
    while (run < room && platform::is_glyph(bytes[run])) ++run;
    if (run == 0) {
      platform::write_char(screen, *bytes++);
    } else {
      platform::write_glyphs(screen, bytes, run);
      bytes += run;
    }
  }
  platform::video_memory_written();
}

int cprintf(const char* format, ...) {
  char small[256];
  va_list args;
  va_start(args, format);
  int length = std::vsnprintf(small, sizeof small, format, args);
  va_end(args);
  if (length < 0) return 0;
  if (static_cast<size_t>(length) < sizeof small) {
    cputs(small);
    return length;
  }
  std::string large(static_cast<size_t>(length) + 1, '\0');
  va_start(args, format);
  std::vsnprintf(large.data(), large.size(), format, args);
  va_end(args);
  cputs(large.c_str());
  return length;
}

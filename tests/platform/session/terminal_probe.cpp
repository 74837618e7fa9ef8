// The program the pseudo-terminal tests run. It starts the display like the
// real programs do, and then does what its first argument says:
//   wait     draws a screen and handles keys until "q" (see below)
//   line     writes text under the shell prompt, as rejected switches do
//   status   draws a status screen like "qzmapgen G A" and counts it down
//   slow     the same, counting down over about half a second
// Keys in "wait" mode: q ends normally, x ends by exit(), s crashes (SIGSEGV),
// e throws an exception nobody catches, b is busy for 600 ms without reading
// keys and then ends, n changes nothing, g switches to graphics (see below);
// any other key is shown in row 5.
// In graphics: a 640 x 480 page with a 150 x 150 map of 3 x 3 cells, all
// blue (1) but cell (0, 0) yellow (14); p paints the next cell of map row 1
// red (4), m writes a message to the text screen, t goes back to text mode
// with the text screen as it was, q ends in graphics.
// With PROBE_IGNORE_HUP set, SIGHUP is ignored, as under nohup.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>

#include "display/presenter.h"
#include "dos/console.h"
#include "dos/display.h"
#include "dos/keyboard.h"
#include "dos/video_mode.h"
#include "pc/graphics_adapter.h"

namespace {

void text_at(int column, int row, int color, const char* text) {
  gotoxy(column, row);
  textcolor(color);
  cputs(text);
}

void busy_for(int ms) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < end) {
  }
}

void fill_cell(int row, int column, uint8_t colour) {
  platform::GraphicsAdapter& adapter = platform::graphics_adapter();
  for (int y = row * 3; y < row * 3 + 3; ++y) {
    for (int x = column * 3; x < column * 3 + 3; ++x)
      adapter.active_pixels()[y * adapter.width + x] = colour;
  }
}

// True when the run is to end.
bool graphics_mode() {
  platform::set_video_mode(platform::VideoMode::vga_640x480);
  for (int row = 0; row < 150; ++row) {
    for (int column = 0; column < 150; ++column) fill_cell(row, column, 1);
  }
  fill_cell(0, 0, 14);
  platform::graphics_changed();
  int painted = 0;
  while (true) {
    switch (getch()) {
      case 'p':
        fill_cell(1, painted++, 4);
        platform::graphics_changed();
        break;
      case 'm':
        text_at(1, 7, 12, "MESSAGE");
        break;
      case 't':
        platform::set_video_mode(platform::VideoMode::text);
        return false;
      case 'q':
        return true;
      default:
        break;
    }
  }
}

int wait_mode() {
  _setcursortype(kNoCursor);
  clrscr();
  text_at(1, 1, 15, "PROBE");
  text_at(10, 1, 12, "red");
  text_at(20, 1, 6, "brown");
  for (int row = 2; row <= 25; ++row) text_at(79, row, 9, "\xba");
  int shown = 0;
  while (true) {
    gotoxy(1, 3);
    textcolor(14);
    cprintf("WAITING %d ", ++shown);
    int key = getch();
    switch (key) {
      case 'q':
        return 0;
      case 'x':
        std::exit(0);
      case 's':
        raise(SIGSEGV);
        return 3;
      case 'e':
        throw std::runtime_error("probe: nobody catches this");
      case 'b':
        busy_for(600);
        return 0;
      case 'g':
        if (graphics_mode()) return 0;
        --shown;  // the same screen again
        continue;
      case 'n':
        --shown;
        continue;
      default:
        break;
    }
    gotoxy(1, 5);
    textcolor(10);
    cprintf("KEY %d   ", key);
  }
}

int line_mode() {
  textcolor(12);
  cputs("Unknown switch: X\r\n");
  textcolor(7);
  cputs("Examples: qzmapgen G A\r\n");
  return 0;
}

// The title frame and labels of the status screen, then the four Remaining
// counters counted down to 0 in steps, over about `ms` milliseconds.
int status_mode(int ms) {
  _setcursortype(kNoCursor);
  clrscr();
  textcolor(15);
  cputs("\xc9");
  for (int i = 0; i < 78; ++i) putch(0xcd);
  putch(0xbb);
  for (int row = 2; row <= 20; ++row) {
    text_at(1, row, 15, "\xba");
    text_at(80, row, 15, "\xba");
  }
  for (int row : {3, 6, 11, 21}) {
    gotoxy(1, row);
    putch(row == 21 ? 0xc8 : 0xcc);
    for (int i = 0; i < 78; ++i) putch(0xcd);
    putch(row == 21 ? 0xbc : 0xb9);
  }
  for (int row = 12; row <= 20; ++row) text_at(60, row, 15, "\xba");
  text_at(29, 2, 14, "Quorvanth Map Generator");
  text_at(65, 14, 11, "Compatible");
  text_at(6, 8, 9, "Video Parameter :");
  text_at(6, 9, 9, "Config File Info:");
  text_at(5, 13, 11, "Ocean   :        Total:        Remaining:");
  text_at(5, 15, 10, "Forest  :        Total:        Remaining:");
  text_at(5, 17, 3, "Swamp   :        Total:        Remaining:");
  text_at(5, 19, 6, "Mountain:        Total:        Remaining:");
  text_at(24, 8, 7, "ANSI");
  const int totals[4] = {11250, 3375, 1125, 2250};
  const int rows[4] = {13, 15, 17, 19};
  for (int i = 0; i < 4; ++i) {
    gotoxy(28, rows[i]);
    textcolor(15);
    cprintf("%5d", totals[i]);
  }
  int steps = 0;
  for (int total : totals) steps += total;
  auto start = std::chrono::steady_clock::now();
  int step = 0;
  for (int i = 0; i < 4; ++i) {
    for (int left = totals[i]; left >= 0; --left, ++step) {
      gotoxy(47, rows[i]);
      textcolor(15);
      cprintf("%5d", left);
      if (ms > 0) {
        auto due = start + std::chrono::microseconds(static_cast<long>(ms) * 1000 * step / steps);
        std::this_thread::sleep_until(due);
      }
    }
  }
  _setcursortype(kNormalCursor);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode = argc > 1 ? argv[1] : "wait";
  // As under nohup: the terminal can go away without the signal.
  if (std::getenv("PROBE_IGNORE_HUP") != nullptr) signal(SIGHUP, SIG_IGN);
  platform::DisplaySession session;
  if (mode == "line") return line_mode();
  if (mode == "status") return status_mode(0);
  if (mode == "slow") return status_mode(500);
  return wait_mode();
}

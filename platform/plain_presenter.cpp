#include "plain_presenter.h"

#include <stdexcept>
#include <string>

#include "cp437.h"

namespace platform {

void PlainPresenter::wait_for_key(TextScreen&, KeyQueue&) {
  throw std::runtime_error("no terminal to read keys from");
}

namespace {

std::string screen_row_text(const TextScreen& screen, int row) {
  std::string text;
  int last = kScreenColumns;
  while (last >= 1 && screen.at(last, row).ch == ' ') --last;
  for (int column = 1; column <= last; ++column) text += cp437_to_utf8(screen.at(column, row).ch);
  return text;
}

}  // namespace

void PlainPresenter::finish(TextScreen& screen) {
  std::string text;
  if (screen.full_screen) {
    int last_row = kScreenRows;
    while (last_row >= 1 && screen_row_text(screen, last_row).empty()) --last_row;
    for (int row = 1; row <= last_row; ++row) text += screen_row_text(screen, row) + "\n";
  } else {
    for (const TeletypeChar& written : screen.teletype) {
      if (written.ch == '\r') continue;  // a line end is "\n" in a plain text file
      text += written.ch == '\n' ? std::string("\n") : cp437_to_utf8(written.ch);
    }
    screen.teletype.clear();
  }
  std::fputs(text.c_str(), out_);
  std::fflush(out_);
}

}  // namespace platform

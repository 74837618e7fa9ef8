#include "session/plain_presenter.h"

#include <poll.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include "pc/cp437.h"
#include "session/graphics_choice.h"
#include "session/show_pace.h"
#include "window/window_presenter.h"

namespace platform {

namespace {

int output_error = 0;

bool window_wanted(GraphicsChoice choice) {
  return choice == GraphicsChoice::automatic || choice == GraphicsChoice::window;
}

}  // namespace

int plain_output_error() { return output_error; }

bool PlainPresenter::can_show_graphics() const {
  GraphicsChoice choice = graphics_choice();
  if (choice == GraphicsChoice::headless) return true;
  if (!window_wanted(choice)) return false;  // no terminal to draw in
  if (!window_ && !window_tried_) {
    window_tried_ = true;
    window_ = open_window_presenter(graphics_adapter());
  }
  return window_ != nullptr;
}

void PlainPresenter::video_mode_changed(GraphicsAdapter& adapter) {
  if (adapter.mode == VideoMode::text) {
    window_.reset();  // the window closes with the graphics mode
    window_tried_ = false;
    graphics_ = nullptr;
    return;
  }
  if (graphics_ == nullptr && !window_ && !window_tried_ && window_wanted(graphics_choice())) {
    window_tried_ = true;
    window_ = open_window_presenter(adapter);
  }
  graphics_ = &adapter;
}

void PlainPresenter::show(TextScreen&) {
  if (graphics_ != nullptr && window_) window_->show(*graphics_);
  if (graphics_ != nullptr && !window_) headless_png_.show(*graphics_);
  last_show_ms_ = now_ms();
}

void PlainPresenter::screen_changed(TextScreen& screen) {
  if (graphics_ != nullptr && now_ms() - last_show_ms_ >= kShowIntervalMs) show(screen);
}

void PlainPresenter::wait_for_key(TextScreen& screen, KeyQueue& keys) {
  if (graphics_ == nullptr || !window_ || window_->input_fd() < 0) {
    throw std::runtime_error("no terminal to read keys from");
  }
  show(screen);
  window_->pump_input(keys);  // events queued before the wait
  while (keys.empty()) {
    pollfd watched{window_->input_fd(), POLLIN, 0};
    if (poll(&watched, 1, -1) < 0 && errno != EINTR) {
      throw std::runtime_error("the window's input failed");
    }
    window_->pump_input(keys);
  }
}

void PlainPresenter::poll_keys(KeyQueue& keys) {
  if (graphics_ == nullptr || !window_) return;
  if (now_ms() - last_show_ms_ >= kShowIntervalMs) {
    window_->show(*graphics_);
    last_show_ms_ = now_ms();
  }
  window_->pump_input(keys);
}

namespace {

bool is_printable_ascii(uint8_t code) { return code >= ' ' && code <= '~'; }

bool row_is_blank(const TextScreen& screen, int row) {
  for (int column = 1; column <= kScreenColumns; ++column) {
    if (screen.at(column, row).ch != ' ') return false;
  }
  return true;
}

// The row without its trailing blanks, written at `out`, which has room for
// any row; returns where its bytes end. ASCII, most of any screen, is the
// same in UTF-8: one store a character. Another glyph is copied at its
// longest, a copy of fixed size, and the next one goes where its bytes end.
char* write_row_text(const TextScreen& screen, int row, char* out) {
  int last = kScreenColumns;
  while (last >= 1 && screen.at(last, row).ch == ' ') --last;
  for (int column = 1; column <= last; ++column) {
    const uint8_t ch = screen.at(column, row).ch;
    if (is_printable_ascii(ch)) {
      *out++ = static_cast<char>(ch);
    } else {
      const std::string_view glyph = cp437_to_utf8(ch);
      std::memcpy(out, glyph.data(), kLongestUtf8Glyph);
      out += glyph.size();
    }
  }
  return out;
}

}  // namespace

void PlainPresenter::finish(TextScreen& screen) {
  std::string text;
  if (screen.full_screen) {
    int last_row = kScreenRows;
    while (last_row >= 1 && row_is_blank(screen, last_row)) --last_row;
    text.resize(static_cast<std::size_t>(last_row) * (kScreenColumns * kLongestUtf8Glyph + 1));
    char* end = text.data();
    for (int row = 1; row <= last_row; ++row) {
      end = write_row_text(screen, row, end);
      *end++ = '\n';
    }
    text.resize(static_cast<std::size_t>(end - text.data()));
  } else {
    // Room for every glyph at its longest, cut to what was written: one
    // store a character for the ASCII that most of any text is.
    text.resize(screen.teletype.size() * kLongestUtf8Glyph);
    char* end = text.data();
    for (const TeletypeChar& written : screen.teletype) {
      if (written.ch == '\r') continue;  // a line end is "\n" in a plain text file
      if (written.ch == '\n' || is_printable_ascii(written.ch)) {
        *end++ = static_cast<char>(written.ch);  // the same in UTF-8
      } else {
        const std::string_view glyph = cp437_to_utf8(written.ch);
        std::memcpy(end, glyph.data(), glyph.size());
        end += glyph.size();
      }
    }
    text.resize(static_cast<std::size_t>(end - text.data()));
    screen.teletype.clear();
  }
  if ((std::fwrite(text.data(), 1, text.size(), out_) != text.size() || std::fflush(out_) != 0 ||
       std::ferror(out_)) &&
      output_error == 0) {
    output_error = errno != 0 ? errno : EIO;
  }
}

}  // namespace platform

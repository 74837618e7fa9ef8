// Any terminal bytes, mouse reports among them, through the key decoder into
// a form: a click on a button presses that button once and no other, a click
// on a text box puts the text cursor in that box, a click anywhere else and
// any other mouse event (a release, a move, the wheel) change nothing on the
// screen; whatever the keys and clicks, the boxes show
// their own texts, the text cursor is only ever in a box, nothing is drawn
// outside the frame, and the form ends when asked.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "ansi/key_decoder.h"
#include "forms/forms.h"
#include "fuzz/fresh_machine.h"
#include "pc/key_queue.h"
#include "pc/keys.h"
#include "pc/text_screen.h"

namespace {

using platform::MouseEvent;

// The form's frame on the screen, from 0, as the toolkit takes it.
constexpr int kTop = 2;
constexpr int kLeft = 5;
constexpr int kWidth = 50;
constexpr int kHeight = 14;
// Ending the script: Esc leaves an input box; the form itself is hidden.
constexpr int kMostEndingKeys = 4;

enum Button { kOne, kTwo, kAsk, kButtons };

struct Design {
  const char* name;
  forms::ControlKind kind;
  int row, column, height, width;
  const char* text;
};

// clang-format off
constexpr Design kDesigns[] = {
  {"Label", forms::ControlKind::label,    1,  1, 1, 10, "&Name:"},
  {"Name",  forms::ControlKind::text_box, 1, 12, 1,  8, "a name longer than its box"},
  {"Note",  forms::ControlKind::text_box, 3, 12, 1, 20, ""},
  {"One",   forms::ControlKind::button,   6,  2, 3,  8, "&One"},
  {"Two",   forms::ControlKind::button,   6, 12, 3, 10, "&Two"},
  {"Ask",   forms::ControlKind::button,   6, 24, 3, 10, "&Ask"},
};
// clang-format on
constexpr size_t kFirstButton = 3;

// Screen columns and rows from 1, as clicks and the cursor have them.
int screen_column(const Design& design) { return kLeft + 2 + design.column; }
int screen_row(const Design& design) { return kTop + 2 + design.row; }

bool covers(const Design& design, int column, int row) {
  return column >= screen_column(design) && column < screen_column(design) + design.width &&
         row >= screen_row(design) && row < screen_row(design) + design.height;
}

bool inside_frame(int column, int row) {
  return column > kLeft && column <= kLeft + kWidth && row > kTop && row <= kTop + kHeight;
}

// One key (a NUL with its scan code) or one click.
struct Unit {
  std::string key;
  std::optional<MouseEvent> click;
};

class Harness {
 public:
  explicit Harness(std::deque<Unit> units) : units_(std::move(units)) {}

  void build(forms::Form& form) {
    form_ = &form;
    for (const Design& design : kDesigns) {
      forms::Control control;
      control.name = design.name;
      control.kind = design.kind;
      control.row = design.row;
      control.column = design.column;
      control.height = design.height;
      control.width = design.width;
      control.text = design.text;
      form.add(std::move(control));
    }
    form.control("One").on_click = [this] { ++presses_[kOne]; };
    form.control("Two").on_click = [this] { ++presses_[kTwo]; };
    form.control("Ask").on_click = [this] {
      ++presses_[kAsk];
      asked_ = true;
      ++depth_;
      forms::input_box("Anything?", "A question", "preset");
      --depth_;
    };
    form.default_button = "One";
    form.cancel_button = "Two";
  }

  void next(platform::KeyQueue& keys) {
    check_last_click();
    if (depth_ == 0) check_form_drawn();
    if (units_.empty()) {
      if (++ending_keys_ > kMostEndingKeys) std::abort();
      if (depth_ == 0) form_->hide();
      keys.push_byte(depth_ == 0 ? 1 : platform::keys::kEsc);  // 1 is no key of a form
      return;
    }
    Unit unit = units_.front();
    units_.pop_front();
    for (char byte : unit.key) keys.push_byte(static_cast<uint8_t>(byte));
    if (unit.click) {
      keys.push_mouse(*unit.click);
      if (depth_ == 0) {
        last_click_ = unit.click;
        presses_before_ = presses_;
        screen_before_ = platform::text_screen().cells;
      }
    }
  }

 private:
  void check_last_click() {
    if (!last_click_) return;
    const MouseEvent click = *last_click_;
    last_click_.reset();
    std::array<int, kButtons> expected = presses_before_;
    const Design* hit = nullptr;
    for (const Design& design : kDesigns) {
      if (click.is_left_press() && design.kind != forms::ControlKind::label &&
          covers(design, click.x, click.y)) {
        hit = &design;
      }
    }
    if (hit != nullptr && hit->kind == forms::ControlKind::button) {
      ++expected[hit - kDesigns - kFirstButton];
    }
    if (presses_ != expected) std::abort();
    if (hit == nullptr) {
      if (platform::text_screen().cells != screen_before_) std::abort();
    } else if (hit->kind == forms::ControlKind::text_box) {
      const platform::TextScreen& screen = platform::text_screen();
      if (screen.cursor_shape == platform::CursorShape::hidden) std::abort();
      if (!covers(*hit, screen.cursor_column, screen.cursor_row) &&
          screen.cursor_column != screen_column(*hit) + hit->width) {
        std::abort();
      }
    }
  }

  void check_form_drawn() const {
    const platform::TextScreen& screen = platform::text_screen();
    bool cursor_in_a_box = false;
    for (const Design& design : kDesigns) {
      if (design.kind != forms::ControlKind::text_box) continue;
      const std::string& text = form_->control(design.name).text;
      std::string shown;
      for (int i = 0; i < design.width; ++i) {
        shown += static_cast<char>(screen.at(screen_column(design) + i, screen_row(design)).ch);
      }
      if (!shows_part_of(text, shown)) std::abort();
      cursor_in_a_box =
          cursor_in_a_box || (screen.cursor_row == screen_row(design) &&
                              screen.cursor_column >= screen_column(design) &&
                              screen.cursor_column <= screen_column(design) + design.width);
    }
    if (screen.cursor_shape != platform::CursorShape::hidden && !cursor_in_a_box) std::abort();
    if (asked_) return;  // the input box is drawn outside the frame
    for (int row = 1; row <= platform::kScreenRows; ++row) {
      for (int column = 1; column <= platform::kScreenColumns; ++column) {
        if (!inside_frame(column, row) && !(screen.at(column, row) == platform::Cell{})) {
          std::abort();
        }
      }
    }
  }

  // The box's cells: its text from some byte on, blanks after it.
  static bool shows_part_of(const std::string& text, const std::string& shown) {
    for (size_t from = 0; from <= text.size(); ++from) {
      std::string part = text.substr(from, shown.size());
      part.resize(shown.size(), ' ');
      if (part == shown) return true;
    }
    return false;
  }

  std::deque<Unit> units_;
  forms::Form* form_ = nullptr;
  std::array<int, kButtons> presses_{};
  std::array<int, kButtons> presses_before_{};
  std::optional<MouseEvent> last_click_;
  std::array<platform::Cell, platform::kScreenColumns * platform::kScreenRows> screen_before_{};
  int depth_ = 0;
  bool asked_ = false;
  int ending_keys_ = 0;
};

// What the decoder makes of the bytes, key by key and click by click; F12
// is left out, as it saves a screenshot before any form sees it.
void take_units(platform::KeyQueue& decoded, std::deque<Unit>& units) {
  while (!decoded.empty()) {
    std::string key(1, static_cast<char>(decoded.pop()));
    if (key[0] == platform::keys::kExtended) {
      if (decoded.empty()) std::abort();  // the decoder gives whole keys only
      key += static_cast<char>(decoded.pop());
      if (static_cast<uint8_t>(key[1]) == platform::keys::kF12) continue;
    }
    units.push_back({key, std::nullopt});
  }
  while (decoded.has_mouse()) units.push_back({"", decoded.pop_mouse()});
}

// The terminal's bytes: those of the input, but for a byte 255 and the three
// after it, which are an SGR mouse report of the button code, column and row
// they give (a press or a release, on and around the screen), so that the
// fuzzer needs not find the report's form itself.
std::string terminal_bytes(const uint8_t* data, size_t size) {
  constexpr uint8_t kReport = 255;
  std::string bytes;
  for (size_t i = 0; i < size; ++i) {
    if (data[i] != kReport || i + 3 >= size) {
      bytes += static_cast<char>(data[i]);
      continue;
    }
    const uint8_t button = data[i + 1];
    bytes += "\x1b[<" + std::to_string(button & 0x7F) + ";" + std::to_string(data[i + 2] % 90) +
             ";" + std::to_string(data[i + 3] % 30) + (button & 0x80 ? "m" : "M");
    i += 3;
  }
  return bytes;
}

}  // namespace

// The first byte seeds the sizes of the terminal's reads; the rest is what
// it sends.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  unsigned seed = data[0];
  const std::string bytes = terminal_bytes(data + 1, size - 1);
  platform::KeyDecoder decoder;
  platform::KeyQueue decoded;
  std::deque<Unit> units;
  for (size_t start = 0; start < bytes.size();) {
    seed = seed * 1103515245u + 12345u;
    const size_t length = std::min<size_t>((seed >> 16) % 9, bytes.size() - start);
    decoder.feed(reinterpret_cast<const uint8_t*>(bytes.data()) + start, length, decoded);
    start += length;
    take_units(decoded, units);
  }
  decoder.flush_pending(decoded);
  take_units(decoded, units);

  Harness harness(std::move(units));
  fuzz_support::use_fresh_machine(
      [&harness](const platform::TextScreen&, platform::KeyQueue& keys) { harness.next(keys); });
  forms::Form form("Fuzz", kTop, kLeft, kWidth, kHeight, 7, 0);
  harness.build(form);
  form.show_modal();
  return 0;
}

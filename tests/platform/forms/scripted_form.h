// A small form like the sysop editor's Setup dialog, and the script of keys
// and clicks that drives it on the headless display.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/forms.h"
#include "pc/text_screen.h"
#include "session/headless_presenter.h"

namespace forms_test {

// One step of a script: queues keys or clicks, or looks at the screen.
using Step = std::function<void(const platform::TextScreen&, platform::KeyQueue&)>;

// Installs the headless display; each time the program waits, steps run
// until one has queued something.
inline void play(std::vector<Step> steps) {
  auto queue = std::make_shared<std::deque<Step>>(steps.begin(), steps.end());
  platform::use_headless_display(
      [queue](const platform::TextScreen& screen, platform::KeyQueue& keys) {
        while (!queue->empty() && keys.empty() && !keys.has_mouse()) {
          Step step = queue->front();
          queue->pop_front();
          step(screen, keys);
        }
      });
}

inline Step keys(std::string bytes) {
  return [bytes](const platform::TextScreen&, platform::KeyQueue& queue) {
    for (char byte : bytes) queue.push_byte(static_cast<uint8_t>(byte));
  };
}

inline Step click(int column, int row) {
  return [column, row](const platform::TextScreen&, platform::KeyQueue& queue) {
    queue.push_mouse({platform::MouseAction::press, platform::kLeftButton, column, row});
  };
}

inline Step look(std::function<void(const platform::TextScreen&)> check) {
  return [check](const platform::TextScreen& screen, platform::KeyQueue&) { check(screen); };
}

inline std::string extended(int scan_code) {
  return std::string{'\0', static_cast<char>(scan_code)};
}

// clang-format off
inline const std::string kTab = "\t";
inline const std::string kShiftTab = extended(15);
inline const std::string kBackspace = "\b";
inline const std::string kDelete = extended(83);
inline const std::string kHome = extended(71);
inline const std::string kEnd = extended(79);
inline const std::string kLeft = extended(75);
inline const std::string kRight = extended(77);
inline const std::string kAltS = extended(31), kAltB = extended(48), kAltO = extended(24),
                         kAltC = extended(46), kAltM = extended(50), kAltP = extended(25),
                         kAltU = extended(22);
// clang-format on

// The text of a screen row from a column.
inline std::string text_at(const platform::TextScreen& screen, int column, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += static_cast<char>(screen.at(column + i, row).ch);
  return text;
}

// What the sample form's events did, in order.
struct Events {
  std::vector<std::string> log;
};

// The Setup dialog's layout: frame at row 3, column 21, 45 x 16; its inner
// area starts on the screen at column 23, row 5 (both from 1).
inline std::unique_ptr<forms::Form> make_sample_form(Events& events) {
  using forms::Control;
  using forms::ControlKind;
  auto form = std::make_unique<forms::Form>("Setup", 3, 21, 45, 16, 7, 0);
  forms::Form& self = *form;
  auto log = [&events](std::string what) {
    return [&events, what] { events.log.push_back(what); };
  };
  // clang-format off
  self.add({"Label1", ControlKind::label, 1, 1, 1, 25, 1, 11, "&SysOp Name:", {}, {}});
  self.add({"SysOpName", ControlKind::text_box, 2, 1, 1, 25, 0, 11, "", {}, log("SysOpName lost focus")});
  self.add({"Label2", ControlKind::label, 4, 1, 1, 25, 1, 11, "&BBS Name:", {}, {}});
  self.add({"BBSName", ControlKind::text_box, 5, 1, 1, 25, 0, 11, "", {}, log("BBSName lost focus")});
  self.add({"OkBtn", ControlKind::button, 10, 3, 3, 8, 3, forms::kToolkitColour, "&OK",
            [&events, &self] { events.log.push_back("OK"); self.hide(); }, {}});
  self.add({"CancelBtn", ControlKind::button, 10, 16, 3, 8, 3, forms::kToolkitColour, "&Cancel",
            [&events, &self] { events.log.push_back("Cancel"); self.tag = "ABORT"; self.hide(); }, {}});
  self.add({"MapEdit", ControlKind::button, 2, 29, 3, 13, 9, forms::kToolkitColour, "&Map Edit", log("Map Edit"), {}});
  self.add({"PlayerEdit", ControlKind::button, 6, 29, 3, 13, 8, forms::kToolkitColour, "&Player Edit", log("Player Edit"), {}});
  self.add({"UnitEdit", ControlKind::button, 10, 29, 3, 13, 8, forms::kToolkitColour, "&Unit Edit", {}, {}});
  // clang-format on
  return form;
}

// Screen positions (column, row from 1) of the sample form's controls.
constexpr int kInnerColumn = 23;
constexpr int kInnerRow = 5;
constexpr int kSysOpNameColumn = kInnerColumn + 1, kSysOpNameRow = kInnerRow + 2;
constexpr int kBbsNameRow = kInnerRow + 5;
constexpr int kOkColumn = kInnerColumn + 3, kOkRow = kInnerRow + 10;

}  // namespace forms_test

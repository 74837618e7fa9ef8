// The modal input box. Unlike a form of the program's own, it has the
// defaults of every input box: Enter presses OK and Esc presses Cancel.
#include <algorithm>

#include "forms/forms.h"
#include "forms/prompt_wrapping.h"
#include "pc/text_screen.h"

namespace forms {

namespace {

constexpr int kBoxWidth = 60;
constexpr int kInnerWidth = kBoxWidth - 2;
constexpr int kMargin = 1;
constexpr int kButtonWidth = 10;
constexpr int kButtonHeight = 3;
constexpr int kButtonGap = 4;
// Above and below the prompt, the text box and the buttons: one blank row
// each, the frame's two rows, the text box and the buttons.
constexpr int kRowsBesidesPrompt = 2 + 3 + 1 + kButtonHeight;
constexpr int kMaxPromptLines = platform::kScreenRows - kRowsBesidesPrompt;

constexpr int kBackground = 7;
constexpr int kForeground = 0;

// The prompt is shown as it is, "&" included.
std::string literal_caption(std::string_view text) {
  std::string caption;
  for (char ch : text) {
    caption += ch;
    if (ch == '&') caption += '&';
  }
  return caption;
}

}  // namespace

std::string input_box(std::string_view prompt, std::string_view title, std::string_view preset) {
  std::vector<std::string> lines = wrap_prompt(prompt, kInnerWidth - 2 * kMargin);
  if (lines.size() > static_cast<size_t>(kMaxPromptLines)) lines.resize(kMaxPromptLines);
  const int prompt_lines = static_cast<int>(lines.size());
  const int height = prompt_lines + kRowsBesidesPrompt;
  Form box(std::string(title), (platform::kScreenRows - height) / 2,
           (platform::kScreenColumns - kBoxWidth) / 2, kBoxWidth, height, kBackground, kForeground);

  for (int i = 0; i < prompt_lines; ++i) {
    Control label;
    label.name = "Prompt" + std::to_string(i + 1);
    label.row = 1 + i;
    label.column = kMargin;
    label.width = kInnerWidth - 2 * kMargin;
    label.text = literal_caption(lines[static_cast<size_t>(i)]);
    box.add(std::move(label));
  }
  const int text_row = prompt_lines + 2;
  Control answer;
  answer.name = "Answer";
  answer.kind = ControlKind::text_box;
  answer.row = text_row;
  answer.column = kMargin;
  answer.width = kInnerWidth - 2 * kMargin;
  answer.text = std::string(preset);
  const Control& answer_box = box.add(std::move(answer));

  bool confirmed = false;
  const int buttons_column = (kInnerWidth - 2 * kButtonWidth - kButtonGap) / 2;
  Control ok;
  ok.name = "OK";
  ok.kind = ControlKind::button;
  ok.row = text_row + 2;
  ok.column = buttons_column;
  ok.height = kButtonHeight;
  ok.width = kButtonWidth;
  ok.text = "&OK";
  ok.on_click = [&] {
    confirmed = true;
    box.hide();
  };
  Control cancel = ok;
  cancel.name = "Cancel";
  cancel.column = buttons_column + kButtonWidth + kButtonGap;
  cancel.text = "&Cancel";
  cancel.on_click = [&] { box.hide(); };
  box.add(std::move(ok));
  box.add(std::move(cancel));
  box.default_button = "OK";
  box.cancel_button = "Cancel";

  box.show_modal();
  return confirmed ? answer_box.text : std::string();
}

}  // namespace forms

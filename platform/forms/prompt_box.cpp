#include "forms/prompt_box.h"

#include <utility>
#include <vector>

#include "forms/prompt_wrapping.h"
#include "pc/text_screen.h"

namespace forms {

namespace {

constexpr int kBoxWidth = 60;
constexpr int kInnerWidth = kBoxWidth - 2;
constexpr int kMargin = 1;
constexpr int kFrameRows = 2;
// A blank row above the prompt and one below it.
constexpr int kBlankRows = 2;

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

PromptBox make_prompt_box(std::string_view prompt, std::string_view title, int rows_below) {
  const int max_lines = platform::kScreenRows - kFrameRows - kBlankRows - rows_below;
  std::vector<std::string> lines = wrap_prompt(prompt, kInnerWidth - 2 * kMargin);
  if (lines.size() > static_cast<size_t>(max_lines)) lines.resize(static_cast<size_t>(max_lines));
  const int prompt_lines = static_cast<int>(lines.size());
  const int height = kFrameRows + kBlankRows + prompt_lines + rows_below;
  PromptBox box;
  box.form = std::make_unique<Form>(std::string(title), (platform::kScreenRows - height) / 2,
                                    (platform::kScreenColumns - kBoxWidth) / 2, kBoxWidth, height,
                                    kBackground, kForeground);
  box.inner_width = kInnerWidth;
  box.first_free_row = 1 + prompt_lines + 1;
  for (int i = 0; i < prompt_lines; ++i) {
    Control label;
    label.name = "Prompt" + std::to_string(i + 1);
    label.row = 1 + i;
    label.column = kMargin;
    label.width = kInnerWidth - 2 * kMargin;
    label.text = literal_caption(lines[static_cast<size_t>(i)]);
    box.form->add(std::move(label));
  }
  return box;
}

Control box_button(std::string name, std::string caption, int row, int column) {
  Control button;
  button.name = std::move(name);
  button.kind = ControlKind::button;
  button.row = row;
  button.column = column;
  button.height = kBoxButtonHeight;
  button.width = kBoxButtonWidth;
  button.text = std::move(caption);
  return button;
}

}  // namespace forms

// The modal input box. Unlike a form of the program's own, it has the
// defaults of every input box: Enter presses OK and Esc presses Cancel.
#include <string>

#include "forms/forms.h"
#include "forms/prompt_box.h"

namespace forms {

namespace {

constexpr int kMargin = 1;
// Below the prompt: the text box, a blank row and the buttons.
constexpr int kRowsBelowPrompt = 2 + kBoxButtonHeight;

}  // namespace

std::string input_box(std::string_view prompt, std::string_view title, std::string_view preset) {
  PromptBox box = make_prompt_box(prompt, title, kRowsBelowPrompt);
  Form& form = *box.form;
  const int text_row = box.first_free_row;
  Control answer;
  answer.name = "Answer";
  answer.kind = ControlKind::text_box;
  answer.row = text_row;
  answer.column = kMargin;
  answer.width = box.inner_width - 2 * kMargin;
  answer.text = std::string(preset);
  const Control& answer_box = form.add(std::move(answer));

  bool confirmed = false;
  const int buttons_column = (box.inner_width - 2 * kBoxButtonWidth - kBoxButtonGap) / 2;
  Control ok = box_button("OK", "&OK", text_row + 2, buttons_column);
  ok.on_click = [&] {
    confirmed = true;
    form.hide();
  };
  Control cancel = box_button("Cancel", "&Cancel", text_row + 2,
                              buttons_column + kBoxButtonWidth + kBoxButtonGap);
  cancel.on_click = [&] { form.hide(); };
  form.add(std::move(ok));
  form.add(std::move(cancel));
  form.default_button = "OK";
  form.cancel_button = "Cancel";

  form.show_modal();
  return confirmed ? answer_box.text : std::string();
}

}  // namespace forms

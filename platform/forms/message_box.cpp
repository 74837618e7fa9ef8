// The modal message box: a prompt and an OK button, which Enter and Esc
// press as well, so any answer the sysop tries closes it.
#include "forms/forms.h"
#include "forms/prompt_box.h"

namespace forms {

void message_box(std::string_view prompt, std::string_view title) {
  PromptBox box = make_prompt_box(prompt, title, kBoxButtonHeight);
  Form& form = *box.form;
  Control ok = box_button("OK", "&OK", box.first_free_row, (box.inner_width - kBoxButtonWidth) / 2);
  ok.on_click = [&] { form.hide(); };
  form.add(std::move(ok));
  form.default_button = "OK";
  form.cancel_button = "OK";
  form.show_modal();
}

}  // namespace forms

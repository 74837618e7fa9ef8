// What the toolkit's own modal boxes share: a titled frame centred on the
// screen, the prompt wrapped into labels at its top, buttons of one size.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "forms/forms.h"

namespace forms {

constexpr int kBoxButtonWidth = 10;
constexpr int kBoxButtonHeight = 3;
constexpr int kBoxButtonGap = 4;

struct PromptBox {
  std::unique_ptr<Form> form;
  int inner_width = 0;
  int first_free_row = 0;  // the inner row after the prompt and a blank row
};

// The box, high enough for the prompt and `rows_below` inner rows under it.
PromptBox make_prompt_box(std::string_view prompt, std::string_view title, int rows_below);

// A button of the boxes' size at an inner row and column.
Control box_button(std::string name, std::string caption, int row, int column);

}  // namespace forms

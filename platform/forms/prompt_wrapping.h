// Breaking a prompt into lines of a box's width.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace forms {

// Breaks at spaces; a word longer than a line is cut where the line ends.
std::vector<std::string> wrap_prompt(std::string_view prompt, size_t width);

}  // namespace forms

#include "forms/prompt_wrapping.h"

namespace forms {

std::vector<std::string> wrap_prompt(std::string_view prompt, size_t width) {
  std::vector<std::string> lines;
  if (width == 0) return lines;
  std::string line;
  size_t at = 0;
  while (at < prompt.size()) {
    if (prompt[at] == ' ') {
      ++at;
      continue;
    }
    size_t end = prompt.find(' ', at);
    if (end == std::string_view::npos) end = prompt.size();
    std::string_view word = prompt.substr(at, end - at);
    at = end;
    if (!line.empty() && line.size() + 1 + word.size() > width) {
      lines.push_back(line);
      line.clear();
    }
    while (word.size() > width - line.size() - (line.empty() ? 0 : 1)) {
      if (!line.empty()) {
        lines.push_back(line);
        line.clear();
      }
      lines.emplace_back(word.substr(0, width));
      word.remove_prefix(width);
    }
    if (word.empty()) continue;
    if (!line.empty()) line += ' ';
    line += word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace forms

#include "session/multiplexer.h"

#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

bool is_set(const char* value) { return value != nullptr && *value != '\0'; }

}  // namespace

Multiplexer multiplexer_from(const char* tmux, const char* sty, const char* term) {
  if (is_set(tmux)) return Multiplexer::tmux;
  if (is_set(sty)) return Multiplexer::screen;
  std::string_view name = term != nullptr ? term : "";
  if (name.starts_with("tmux")) return Multiplexer::tmux;
  if (name.starts_with("screen")) return Multiplexer::screen;
  return Multiplexer::none;
}

Multiplexer multiplexer_of_session() {
  return multiplexer_from(std::getenv("TMUX"), std::getenv("STY"), std::getenv("TERM"));
}

}  // namespace platform

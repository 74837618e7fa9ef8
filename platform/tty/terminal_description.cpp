#include "tty/terminal_description.h"

#include <curses.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <string_view>

namespace platform {

namespace {

bool named_256_colours(std::string_view term) { return term.ends_with("-256color"); }

}  // namespace

TerminalDescription terminal_description(const char* term) {
  TerminalDescription description;
  std::string_view name = term != nullptr ? term : "";
  if (named_256_colours(name)) description.colours = 256;
  if (name.empty()) return description;
  // setupterm wants a descriptor for the window size, which is not asked
  // here; /dev/null keeps it off the terminal.
  int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int error = 0;
  TERMINAL* previous = cur_term;
  bool found = setupterm(term, null_fd, &error) == OK;
  if (found) {
    int colours = tigetnum("colors");
    if (colours > description.colours) description.colours = colours;
    description.background_erase = tigetflag("bce") > 0;
    del_curterm(cur_term);
  }
  set_curterm(previous);
  if (null_fd >= 0) close(null_fd);
  return description;
}

}  // namespace platform

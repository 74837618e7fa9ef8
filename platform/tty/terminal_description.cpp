#include "tty/terminal_description.h"

#include <curses.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <term.h>
#include <unistd.h>

#include <string_view>

namespace platform {

namespace {

// The terminfo library is opened when a terminal is first described rather
// than linked in: loading it at every start more than doubled the start-up
// of a run that writes to a pipe, which never needs it.
static_assert(NCURSES_VERSION_MAJOR == 6, "the name below is ncurses 6's");
constexpr char kLibraryName[] = "libtinfo.so.6";

struct TerminfoLibrary {
  decltype(&setupterm) setup;
  decltype(&tigetnum) number;
  decltype(&tigetflag) flag;
  decltype(&set_curterm) set_current;
  decltype(&del_curterm) free_terminal;
};

template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

bool load(TerminfoLibrary& terminfo) {
  void* library = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  // A library without one of these is as good as none; it stays loaded.
  return resolve(library, "setupterm", terminfo.setup) &&
         resolve(library, "tigetnum", terminfo.number) &&
         resolve(library, "tigetflag", terminfo.flag) &&
         resolve(library, "set_curterm", terminfo.set_current) &&
         resolve(library, "del_curterm", terminfo.free_terminal);
}

const TerminfoLibrary* terminfo_library() {
  static TerminfoLibrary terminfo;
  static const bool loaded = load(terminfo);
  return loaded ? &terminfo : nullptr;
}

bool named_256_colours(std::string_view term) { return term.ends_with("-256color"); }

}  // namespace

TerminalDescription terminal_description(const char* term) {
  TerminalDescription description;
  std::string_view name = term != nullptr ? term : "";
  if (named_256_colours(name)) description.colours = 256;
  const TerminfoLibrary* terminfo = name.empty() ? nullptr : terminfo_library();
  if (terminfo == nullptr) return description;
  // setupterm wants a descriptor for the window size, which is not asked
  // here; /dev/null keeps it off the terminal.
  int null_fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int error = 0;
  TERMINAL* previous = terminfo->set_current(nullptr);
  if (terminfo->setup(term, null_fd, &error) == OK) {
    int colours = terminfo->number("colors");
    if (colours > description.colours) description.colours = colours;
    description.background_erase = terminfo->flag("bce") > 0;
    terminfo->free_terminal(terminfo->set_current(previous));
  } else {
    terminfo->set_current(previous);
  }
  if (null_fd >= 0) close(null_fd);
  return description;
}

}  // namespace platform

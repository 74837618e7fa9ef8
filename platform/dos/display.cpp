#include "dos/display.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "session/display_session.h"
#include "session/plain_presenter.h"

namespace platform {

DisplaySession::DisplaySession() { start_presenter(); }

void finish_display() { finish_presenter(); }

int finish_standard_output(const char* program) {
  int error = plain_output_error();
  if (error == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout)))
    error = errno != 0 ? errno : EIO;
  if (error == 0) return 0;
  std::fprintf(stderr, "%s: cannot write to the standard output: %s\n", program,
               std::strerror(error));
  return 1;
}

bool display_is_interactive() { return presenter().interactive(); }

}  // namespace platform

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "dos/display.h"
#include "grid/unsaved_map.h"
#include "mapgen/qzmapgen.h"

namespace {

// The one switch beyond the DOS ones, answered before the terminal is
// touched; --help, like any other unknown switch, gets the usage text.
bool version_asked(int argc, char** argv) {
  for (int arg = 1; arg < argc; ++arg) {
    if (std::strcmp(argv[arg], "--version") == 0) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit fails a write (EFBIG), which is told like any other
  // failure, instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  if (version_asked(argc, argv)) {
    std::fputs("qzmapgen" QZ_VERSION_NOTICE, stdout);
    return platform::finish_standard_output("QZMAPGEN");
  }
  // Before the screen, and again under the prompt once the terminal is
  // given back, where the screen would have covered it.
  const std::string recovery_notice = grid::recovery_copy_notice();
  std::fputs(recovery_notice.c_str(), stderr);
  int status = 1;
  try {
    platform::DisplaySession session;
    status = mapgen::qzmapgen_main(argc, argv);
  } catch (const std::exception& error) {
    grid::keep_unsaved_map_now();
    // The session has given the terminal back by now, so the message is seen.
    std::fprintf(stderr, "QZMAPGEN stopped: %s\n", error.what());
  }
  if (platform::finish_standard_output("QZMAPGEN") != 0) status = 1;
  if (isatty(STDERR_FILENO)) std::fputs(recovery_notice.c_str(), stderr);
  return status;
}

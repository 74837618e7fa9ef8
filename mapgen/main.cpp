#include <cstdio>
#include <cstring>
#include <exception>

#include "dos/display.h"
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
  if (version_asked(argc, argv)) {
    std::fputs("qzmapgen" QZ_VERSION_NOTICE, stdout);
    return 0;
  }
  try {
    platform::DisplaySession session;
    return mapgen::qzmapgen_main(argc, argv);
  } catch (const std::exception& error) {
    // The session has given the terminal back by now, so the message is seen.
    std::fprintf(stderr, "QZMAPGEN stopped: %s\n", error.what());
    return 1;
  }
}

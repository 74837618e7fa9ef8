#include <cstdio>
#include <exception>

#include "dos/display.h"
#include "mapgen/qzmapgen.h"

int main(int argc, char** argv) {
  try {
    platform::DisplaySession session;
    return mapgen::qzmapgen_main(argc, argv);
  } catch (const std::exception& error) {
    // The session has given the terminal back by now, so the message is seen.
    std::fprintf(stderr, "QZMAPGEN stopped: %s\n", error.what());
    return 1;
  }
}

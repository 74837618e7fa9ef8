#include <cstdio>
#include <exception>

#include "dos/display.h"
#include "editor/qzedit.h"

int main() {
  try {
    platform::DisplaySession session;
    return qzedit::qzedit_main();
  } catch (const std::exception& error) {
    // The session has given the terminal back by now, so the message is seen.
    std::fprintf(stderr, "QZEDIT stopped: %s\n", error.what());
    return 1;
  }
}

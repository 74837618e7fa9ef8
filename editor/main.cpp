#include <cstdio>
#include <exception>

#include "dos/display.h"
#include "editor/command_line.h"
#include "editor/qzedit.h"

int main(int argc, char** argv) {
  // Answered before the terminal is touched, so they work anywhere.
  switch (qzedit::information_switch(argc, argv)) {
    case qzedit::InformationSwitch::help:
      std::fputs(qzedit::kUsageText, stdout);
      return 0;
    case qzedit::InformationSwitch::version:
      std::printf("qzedit %s\n", QZ_VERSION);
      return 0;
    case qzedit::InformationSwitch::none:
      break;
  }
  try {
    platform::DisplaySession session;
    return qzedit::qzedit_main();
  } catch (const std::exception& error) {
    // The session has given the terminal back by now, so the message is seen.
    std::fprintf(stderr, "QZEDIT stopped: %s\n", error.what());
    return 1;
  }
}

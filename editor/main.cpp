#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "dos/display.h"
#include "grid/unsaved_map.h"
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
  // Before the screen, and again under the prompt once the terminal is
  // given back, where the screen would have covered it.
  const std::string recovery_notice = grid::recovery_copy_notice();
  std::fputs(recovery_notice.c_str(), stderr);
  int status = 1;
  try {
    platform::DisplaySession session;
    status = qzedit::qzedit_main();
  } catch (const std::exception& error) {
    // The session has given the terminal back by now, so the message is seen.
    std::fprintf(stderr, "QZEDIT stopped: %s\n", error.what());
  }
  if (isatty(STDERR_FILENO)) std::fputs(recovery_notice.c_str(), stderr);
  return status;
}

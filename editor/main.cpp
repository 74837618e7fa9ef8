#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "dos/display.h"
#include "editor/command_line.h"
#include "editor/qzedit.h"
#include "grid/unsaved_map.h"

namespace {

constexpr int kFailed = 1;
constexpr int kWrongCommandLine = 2;

}  // namespace

int main(int argc, char** argv) {
  // A file-size limit fails a write (EFBIG), which is told like any other
  // failure, instead of ending the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // Answered before the terminal or any file is touched, so they work
  // anywhere and change nothing.
  const qzedit::CommandLine command_line = qzedit::read_command_line(argc, argv);
  switch (command_line.request) {
    case qzedit::Request::help:
      std::fputs(qzedit::kUsageText, stdout);
      return platform::finish_standard_output("QZEDIT");
    case qzedit::Request::version:
      std::fputs("qzedit" QZ_VERSION_NOTICE, stdout);
      return platform::finish_standard_output("QZEDIT");
    case qzedit::Request::wrong:
      std::fputs(qzedit::wrong_command_line_message(command_line).c_str(), stderr);
      return kWrongCommandLine;
    case qzedit::Request::run:
      break;
  }
  // Before the screen, and again under the prompt once the terminal is
  // given back, where the screen would have covered it.
  const std::string recovery_notice = grid::recovery_copy_notice();
  std::fputs(recovery_notice.c_str(), stderr);
  int status = kFailed;
  try {
    platform::DisplaySession session;
    status = qzedit::qzedit_main();
  } catch (const std::exception& error) {
    grid::keep_unsaved_map_now();
    // The session has given the terminal back by now, so the message is seen.
    std::fprintf(stderr, "QZEDIT stopped: %s\n", error.what());
  }
  if (platform::finish_standard_output("QZEDIT") != 0) status = kFailed;
  if (isatty(STDERR_FILENO)) std::fputs(recovery_notice.c_str(), stderr);
  return status;
}

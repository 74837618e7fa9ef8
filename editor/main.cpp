#include <cstdio>
#include <exception>

#include "dos/display.h"
#include "editor/command_line.h"
#include "editor/qzedit.h"

namespace {

constexpr int kFailed = 1;
constexpr int kWrongCommandLine = 2;

}  // namespace

int main(int argc, char** argv) {
  // Answered before the terminal or any file is touched, so they work
  // anywhere and change nothing.
  const qzedit::CommandLine command_line = qzedit::read_command_line(argc, argv);
  switch (command_line.request) {
    case qzedit::Request::help:
      std::fputs(qzedit::kUsageText, stdout);
      return 0;
    case qzedit::Request::version:
      std::fputs("qzedit" QZ_VERSION_NOTICE, stdout);
      return 0;
    case qzedit::Request::wrong:
      std::fputs(qzedit::wrong_command_line_message(command_line).c_str(), stderr);
      return kWrongCommandLine;
    case qzedit::Request::run:
      break;
  }
  try {
    platform::DisplaySession session;
    return qzedit::qzedit_main();
  } catch (const std::exception& error) {
    // The session has given the terminal back by now, so the message is seen.
    std::fprintf(stderr, "QZEDIT stopped: %s\n", error.what());
    return kFailed;
  }
}

#include <cstdio>
#include <string>
#include <vector>

#include "qzmap/command_line.h"
#include "qzmap/failures.h"
#include "qzmap/subcommands.h"

namespace {

constexpr int kFailed = 1;
constexpr int kWrongCommandLine = 2;

void run(const qzmap::Arguments& arguments) {
  switch (arguments.command) {
    case qzmap::Command::help:
      std::fputs(qzmap::kUsageText, stdout);
      return;
    case qzmap::Command::version:
      std::fputs("qzmap" QZ_VERSION_NOTICE, stdout);
      return;
    case qzmap::Command::png:
      return qzmap::run_png(arguments);
    case qzmap::Command::ans:
      return qzmap::run_ans(arguments);
    case qzmap::Command::show:
      return qzmap::run_show(arguments);
    case qzmap::Command::stats:
      return qzmap::run_stats(arguments);
    case qzmap::Command::diff:
      return qzmap::run_diff(arguments);
  }
}

}  // namespace

int main(int argc, char** argv) {
  try {
    run(qzmap::parse_arguments(std::vector<std::string>(argv + 1, argv + argc)));
  } catch (const qzmap::UsageError& error) {
    std::fprintf(stderr, "qzmap: %s\nTry 'qzmap --help'.\n", error.what());
    return kWrongCommandLine;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qzmap: %s\n", error.what());
    return kFailed;
  }
  return std::fflush(stdout) == 0 ? 0 : kFailed;
}

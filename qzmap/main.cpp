#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "qzmap/command_line.h"
#include "qzmap/failures.h"
#include "qzmap/subcommands.h"

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kWrongCommandLine = 2;
// diff answers as cmp does: 0 the same, 1 different, 2 trouble.
constexpr int kMapsDiffer = 1;
constexpr int kDiffTrouble = 2;

int run(const qzmap::Arguments& arguments) {
  switch (arguments.command) {
    case qzmap::Command::help:
      std::fputs(qzmap::usage_text().c_str(), stdout);
      break;
    case qzmap::Command::version:
      std::fputs("qzmap" QZ_VERSION_NOTICE, stdout);
      break;
    case qzmap::Command::png:
      qzmap::run_png(arguments);
      break;
    case qzmap::Command::ans:
      qzmap::run_ans(arguments);
      break;
    case qzmap::Command::show:
      qzmap::run_show(arguments);
      break;
    case qzmap::Command::stats:
      qzmap::run_stats(arguments);
      break;
    case qzmap::Command::diff:
      return qzmap::run_diff(arguments) ? kMapsDiffer : kDone;
    case qzmap::Command::tmx:
      qzmap::run_tmx(arguments);
      break;
    case qzmap::Command::import:
      qzmap::run_import(arguments);
      break;
  }
  return kDone;
}

}  // namespace

int main(int argc, char** argv) {
  // A reader that goes away, or a file-size limit on the standard output,
  // is a failed write (EPIPE, EFBIG), told like any other, not an end by a
  // signal.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  qzmap::Arguments arguments;
  int status = kDone;
  bool parsed = false;
  try {
    arguments = qzmap::parse_arguments(std::vector<std::string>(argv + 1, argv + argc));
    parsed = true;
    status = run(arguments);
  } catch (const qzmap::UsageError& error) {
    // An error found after the command line was read is of its command.
    std::string usage = error.usage;
    if (usage.empty())
      usage = parsed ? qzmap::command_usage(arguments.command) : qzmap::short_usage();
    std::fprintf(stderr, "qzmap: %s\n%sTry 'qzmap --help'.\n", error.what(), usage.c_str());
    return kWrongCommandLine;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "qzmap: %s\n", error.what());
    return arguments.command == qzmap::Command::diff ? kDiffTrouble : kFailed;
  }
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
  std::fprintf(stderr, "qzmap: cannot write to the standard output: %s\n", std::strerror(errno));
  return arguments.command == qzmap::Command::diff ? kDiffTrouble : kFailed;
}

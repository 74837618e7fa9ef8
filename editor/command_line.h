// QZEDIT takes no arguments, but answers the ones every Linux tool does:
// --help (also -h) and --version. Any other argument is a wrong command
// line, refused before the terminal or any file is touched.
#pragma once

#include <string>

namespace qzedit {

enum class Request { run, help, version, wrong };

struct CommandLine {
  Request request = Request::run;
  std::string wrong_argument;  // the first argument it does not know
};

// --help and --version win wherever they stand; otherwise the first other
// argument makes the command line wrong.
CommandLine read_command_line(int argc, const char* const* argv);

// What a wrong command line prints on standard error: which argument, the
// usage line and where to read more.
std::string wrong_command_line_message(const CommandLine& command_line);

// What --help prints: what the program does, its files and its settings.
extern const char kUsageText[];

}  // namespace qzedit

#include "qzmap/command_line.h"

#include <charconv>
#include <cstring>

#include "qzmap/failures.h"
#include "qzmap/printable.h"

namespace qzmap {

const char kUsageText[] =
    "Usage: qzmap COMMAND MAP ...\n"
    "Shows a Quorvanth world map file (MAPFILE.GEN, MAPFILE.BAK) without an editor.\n"
    "\n"
    "  qzmap png MAP [OUT.PNG] [--scale N]\n"
    "      the map as a PNG picture, N x N pixels a cell (1 to 20, default 3)\n"
    "  qzmap ans MAP [OUT.ANS] [--width 80|150]\n"
    "      an ANSI screen for the BBS, with a SAUCE record\n"
    "  qzmap show MAP\n"
    "      the map in the terminal, fitted to its width\n"
    "  qzmap stats MAP [--json]\n"
    "      cells of each terrain, land masses, bodies of water\n"
    "  qzmap diff A B [--png OUT.PNG]\n"
    "      the cells that differ from A to B\n"
    "  qzmap --help | --version\n"
    "\n"
    "Without an output file the picture or screen goes to the standard output.\n"
    "Exit status: 0 done, 1 failed, 2 wrong command line. See qzmap(1).\n";

namespace {

constexpr int kMinimumScale = 1;
constexpr int kMaximumScale = 20;
constexpr int kNarrowWidth = 80;
constexpr int kFullWidth = 150;

struct CommandName {
  const char* name;
  Command command;
  size_t least_files;
  size_t most_files;
  const char* files;  // as the usage error shows them
};

// clang-format off
constexpr CommandName kCommands[] = {
  {"png",   Command::png,   1, 2, "MAP [OUT.PNG]"},
  {"ans",   Command::ans,   1, 2, "MAP [OUT.ANS]"},
  {"show",  Command::show,  1, 1, "MAP"},
  {"stats", Command::stats, 1, 1, "MAP"},
  {"diff",  Command::diff,  2, 2, "A B"},
};
// clang-format on

[[noreturn]] void usage_error(const std::string& message) { throw UsageError(message); }

const CommandName& find_command(const std::string& name) {
  for (const CommandName& command : kCommands) {
    if (name == command.name) return command;
  }
  usage_error("unknown command " + printable(name));
}

int number_value(const std::string& option, const std::string& value) {
  int number = 0;
  const char* end = value.data() + value.size();
  auto [stop, error] = std::from_chars(value.data(), end, number);
  if (error != std::errc() || stop != end || value.empty())
    usage_error(option + " takes a number, not " + printable(value));
  return number;
}

// The option's value: after '=' in the same argument, or the next argument.
std::string option_value(const std::vector<std::string>& arguments, size_t& at,
                         const std::string& option, const std::string& inline_value,
                         bool has_inline_value) {
  if (has_inline_value) return inline_value;
  if (at + 1 >= arguments.size()) usage_error(option + " needs a value");
  return arguments[++at];
}

void take_option(Arguments& parsed, const std::vector<std::string>& arguments, size_t& at) {
  const std::string& argument = arguments[at];
  const size_t equals = argument.find('=');
  const std::string option = argument.substr(0, equals);
  const bool has_inline_value = equals != std::string::npos;
  const std::string inline_value = has_inline_value ? argument.substr(equals + 1) : "";
  auto value = [&] { return option_value(arguments, at, option, inline_value, has_inline_value); };
  auto only_for = [&](Command command, const char* name) {
    if (parsed.command != command) usage_error(option + " is an option of " + name + " only");
  };

  if (option == "--scale") {
    only_for(Command::png, "png");
    parsed.scale = number_value(option, value());
    if (parsed.scale < kMinimumScale || parsed.scale > kMaximumScale)
      usage_error("--scale must be from " + std::to_string(kMinimumScale) + " to " +
                  std::to_string(kMaximumScale));
  } else if (option == "--width") {
    only_for(Command::ans, "ans");
    parsed.width = number_value(option, value());
    if (parsed.width != kNarrowWidth && parsed.width != kFullWidth)
      usage_error("--width must be 80 or 150");
  } else if (option == "--png") {
    only_for(Command::diff, "diff");
    parsed.diff_picture = value();
  } else if (argument == "--json") {
    only_for(Command::stats, "stats");
    parsed.json = true;
  } else {
    usage_error("unknown option " + printable(argument));
  }
}

}  // namespace

Arguments parse_arguments(const std::vector<std::string>& arguments) {
  Arguments parsed;
  // --help and --version win wherever they stand.
  for (const std::string& argument : arguments) {
    if (argument == "--") break;
    if (argument == "--help" || argument == "-h") return parsed;
    if (argument == "--version") {
      parsed.command = Command::version;
      return parsed;
    }
  }
  if (arguments.empty()) usage_error("no command given");
  const CommandName& command = find_command(arguments[0]);
  parsed.command = command.command;

  bool options_ended = false;
  for (size_t at = 1; at < arguments.size(); ++at) {
    const std::string& argument = arguments[at];
    if (!options_ended && argument == "--") {
      options_ended = true;
    } else if (!options_ended && argument.size() > 1 && argument[0] == '-') {
      take_option(parsed, arguments, at);
    } else {
      parsed.files.push_back(argument);
    }
  }
  if (parsed.files.size() < command.least_files || parsed.files.size() > command.most_files)
    usage_error(std::string("usage: qzmap ") + command.name + " " + command.files);
  return parsed;
}

}  // namespace qzmap

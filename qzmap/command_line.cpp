#include "qzmap/command_line.h"

#include <charconv>
#include <cstring>

#include "qzmap/failures.h"
#include "qzmap/printable.h"
#include "qzmap/sauce_record.h"

namespace qzmap {

namespace {

constexpr int kMinimumScale = 1;
constexpr int kMaximumScale = 20;
constexpr int kNarrowWidth = 80;
constexpr int kFullWidth = 150;
constexpr int kLeastShowLines = 2;  // a line of the map and the legend

struct CommandName {
  const char* name;
  Command command;
  size_t least_files;
  size_t most_files;
  const char* files;        // as the error of a wrong number of files names them
  const char* synopsis;     // its files and options, as the usages show them
  const char* description;  // for --help
};

// clang-format off
constexpr CommandName kCommands[] = {
  {"png",    Command::png,    1, 2, "MAP [OUT.PNG]", "MAP [OUT.PNG] [--scale N]",
   "the map as a PNG picture, N x N pixels a cell (1 to 20, default 3)"},
  {"ans",    Command::ans,    1, 2, "MAP [OUT.ANS]",
   "MAP [OUT.ANS] [--width 80|150] [--rows N]\n"
   "[--title TEXT] [--author TEXT] [--group TEXT]",
   "an ANSI screen for the BBS, at most N lines, with a SAUCE record"},
  {"show",   Command::show,   1, 1, "MAP", "MAP [--width COLUMNS] [--height LINES]",
   "the map in the terminal, fitted to its size"},
  {"stats",  Command::stats,  1, 1, "MAP", "MAP [--json]",
   "cells of each terrain, land masses, bodies of water"},
  {"diff",   Command::diff,   2, 2, "A B", "A B [--json] [--png OUT.PNG]",
   "the cells that differ from A to B"},
  {"tmx",    Command::tmx,    2, 2, "MAP OUT.TMX", "MAP OUT.TMX",
   "the map for the Tiled map editor, its tileset picture beside it"},
  {"import", Command::import, 2, 2, "IN OUT", "IN.TMX|IN.TMJ OUT",
   "a map saved by Tiled back into a map file"},
};
// clang-format on

// A synopsis too long for one line goes on under its first file, after
// `indent` characters before the command line.
std::string usage_of(const CommandName& command, size_t indent) {
  const std::string start = std::string("qzmap ") + command.name + " ";
  std::string usage = start;
  for (const char* at = command.synopsis; *at != '\0'; ++at) {
    usage += *at;
    if (*at == '\n') usage += std::string(indent + start.size(), ' ');
  }
  return usage;
}

constexpr size_t kUsageIndent = 7;  // "Usage: "
constexpr size_t kHelpIndent = 2;

std::string usage_line(const CommandName& command) {
  return "Usage: " + usage_of(command, kUsageIndent) + "\n";
}

[[noreturn]] void usage_error(const std::string& message, const CommandName* command = nullptr) {
  throw UsageError(message, command != nullptr ? usage_line(*command) : "");
}

const CommandName& find_command(const std::string& name) {
  for (const CommandName& command : kCommands) {
    if (name == command.name) return command;
  }
  usage_error("unknown command " + printable(name));
}

int number_value(const std::string& option, const std::string& value, const CommandName& command) {
  int number = 0;
  const char* end = value.data() + value.size();
  auto [stop, error] = std::from_chars(value.data(), end, number);
  if (error != std::errc() || stop != end || value.empty())
    usage_error(option + " takes a number, not " + printable(value), &command);
  return number;
}

// A SAUCE field is code page 437 text of a fixed size: it is refused rather
// than cut or garbled.
std::string sauce_text(const std::string& option, const std::string& value, size_t most,
                       const CommandName& command) {
  for (const char ch : value) {
    if (ch < 0x20 || ch > 0x7E)
      usage_error(option + " takes printable ASCII only, not " + printable(value), &command);
  }
  if (value.size() > most)
    usage_error(option + " holds at most " + std::to_string(most) + " characters", &command);
  return value;
}

// The option's value: after '=' in the same argument, or the next argument.
std::string option_value(const std::vector<std::string>& arguments, size_t& at,
                         const std::string& option, const std::string& inline_value,
                         bool has_inline_value, const CommandName& command) {
  if (has_inline_value) return inline_value;
  if (at + 1 >= arguments.size()) usage_error(option + " needs a value", &command);
  return arguments[++at];
}

void take_option(Arguments& parsed, const CommandName& command,
                 const std::vector<std::string>& arguments, size_t& at) {
  const std::string& argument = arguments[at];
  const size_t equals = argument.find('=');
  const std::string option = argument.substr(0, equals);
  const bool has_inline_value = equals != std::string::npos;
  const std::string inline_value = has_inline_value ? argument.substr(equals + 1) : "";
  auto value = [&] {
    return option_value(arguments, at, option, inline_value, has_inline_value, command);
  };
  auto number = [&] { return number_value(option, value(), command); };
  auto at_least = [&](int least) {
    const int given = number();
    if (given < least) usage_error(option + " must be at least " + std::to_string(least), &command);
    return given;
  };
  auto only_for = [&](std::initializer_list<Command> commands, const char* names) {
    for (const Command allowed : commands) {
      if (parsed.command == allowed) return;
    }
    usage_error(option + " is an option of " + names + " only", &command);
  };
  auto fail = [&](const std::string& message) { usage_error(message, &command); };

  if (option == "--scale") {
    only_for({Command::png}, "png");
    parsed.scale = number();
    if (parsed.scale < kMinimumScale || parsed.scale > kMaximumScale)
      fail("--scale must be from " + std::to_string(kMinimumScale) + " to " +
           std::to_string(kMaximumScale));
  } else if (option == "--width" && parsed.command == Command::show) {
    parsed.show_columns = at_least(1);
  } else if (option == "--width") {
    only_for({Command::ans}, "ans and show");
    parsed.width = number();
    if (parsed.width != kNarrowWidth && parsed.width != kFullWidth)
      fail("--width must be 80 or 150");
  } else if (option == "--height") {
    only_for({Command::show}, "show");
    parsed.show_lines = at_least(kLeastShowLines);
  } else if (option == "--rows") {
    only_for({Command::ans}, "ans");
    parsed.rows = at_least(1);
  } else if (option == "--title") {
    only_for({Command::ans}, "ans");
    parsed.title = sauce_text(option, value(), kSauceTitleBytes, command);
  } else if (option == "--author") {
    only_for({Command::ans}, "ans");
    parsed.author = sauce_text(option, value(), kSauceAuthorBytes, command);
  } else if (option == "--group") {
    only_for({Command::ans}, "ans");
    parsed.group = sauce_text(option, value(), kSauceGroupBytes, command);
  } else if (option == "--png") {
    only_for({Command::diff}, "diff");
    parsed.diff_picture = value();
  } else if (argument == "--json") {
    only_for({Command::stats, Command::diff}, "stats and diff");
    parsed.json = true;
  } else {
    fail("unknown option " + printable(argument));
  }
}

}  // namespace

std::string usage_text() {
  std::string text =
      "Usage: qzmap COMMAND MAP ...\n"
      "Shows a Quorvanth world map file (MAPFILE.GEN, MAPFILE.BAK) without an editor,\n"
      "and takes it to and from the Tiled map editor.\n\n";
  for (const CommandName& command : kCommands)
    text += "  " + usage_of(command, kHelpIndent) + "\n        " + command.description + "\n";
  return text +
         "  qzmap --help | --version\n"
         "\n"
         "A MAP or IN of - is read from the standard input. Without an output file the\n"
         "picture or screen goes to the standard output.\n"
         "Exit status: 0 done, 1 failed, 2 wrong command line; diff: 0 the maps are the\n"
         "same, 1 they differ, 2 trouble. See qzmap(1).\n";
}

std::string command_usage(Command command) {
  for (const CommandName& named : kCommands) {
    if (named.command == command) return usage_line(named);
  }
  return short_usage();
}

std::string short_usage() {
  std::string text = "Usage:";
  for (const CommandName& command : kCommands)
    text += " " + usage_of(command, kUsageIndent) + "\n      ";
  return text + " qzmap --help | --version\n";
}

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
      // "-" alone is a file: the standard input or output.
      take_option(parsed, command, arguments, at);
    } else {
      parsed.files.push_back(argument);
    }
  }
  if (parsed.files.size() < command.least_files || parsed.files.size() > command.most_files)
    usage_error(std::string(command.name) + " takes " + command.files, &command);
  return parsed;
}

}  // namespace qzmap

// The command line: a subcommand, its files and its options.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qzmap {

enum class Command { help, version, png, ans, show, stats, diff, tmx, import };

struct Arguments {
  Command command = Command::help;
  std::vector<std::string> files;    // the map files, then an output file
  int scale = 3;                     // png: pixels per cell side, as the VGA view
  int width = 80;                    // ans: the screen's columns
  std::optional<int> rows;           // ans: at most this many lines
  std::optional<std::string> title;  // ans: the SAUCE fields
  std::optional<std::string> author;
  std::optional<std::string> group;
  std::optional<int> show_columns;  // show: the size to fit, else the terminal's
  std::optional<int> show_lines;
  bool json = false;                        // stats, diff
  std::optional<std::string> diff_picture;  // diff --png
};

// Throws UsageError saying what is wrong.
Arguments parse_arguments(const std::vector<std::string>& arguments);

// What --help prints.
std::string usage_text();

// The command lines of every command, for the short usage after an error.
std::string short_usage();
// The "Usage:" line of one command.
std::string command_usage(Command command);

}  // namespace qzmap

// The command line: a subcommand, its files and its options.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace qzmap {

enum class Command { help, version, png, ans, show, stats, diff };

struct Arguments {
  Command command = Command::help;
  std::vector<std::string> files;           // the map files, then an output file
  int scale = 3;                            // png: pixels per cell side, as the VGA view
  int width = 80;                           // ans: the screen's columns
  bool json = false;                        // stats
  std::optional<std::string> diff_picture;  // diff --png
};

// Throws UsageError saying what is wrong.
Arguments parse_arguments(const std::vector<std::string>& arguments);

// What --help prints.
extern const char kUsageText[];

}  // namespace qzmap

// The subcommands, each from its parsed command line to its output.
#pragma once

#include "qzmap/command_line.h"

namespace qzmap {

// Throw Failure or UsageError.
void run_png(const Arguments& arguments);
void run_ans(const Arguments& arguments);
void run_show(const Arguments& arguments);
void run_stats(const Arguments& arguments);
// True when the maps differ.
bool run_diff(const Arguments& arguments);
void run_tmx(const Arguments& arguments);
void run_import(const Arguments& arguments);

}  // namespace qzmap

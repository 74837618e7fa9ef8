// The subcommands, each from its parsed command line to its output.
#pragma once

#include "qzmap/command_line.h"

namespace qzmap {

// Throws Failure or UsageError.
void run_png(const Arguments& arguments);
void run_ans(const Arguments& arguments);
void run_show(const Arguments& arguments);
void run_stats(const Arguments& arguments);
void run_diff(const Arguments& arguments);

}  // namespace qzmap

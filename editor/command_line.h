// QZEDIT takes no arguments, but answers the two that every Linux tool
// does: --help and --version. Any other argument is ignored.
#pragma once

namespace qzedit {

enum class InformationSwitch { none, help, version };

// The first of --help and --version among the arguments.
InformationSwitch information_switch(int argc, const char* const* argv);

// What --help prints: what the program does, its files and its settings.
extern const char kUsageText[];

}  // namespace qzedit

// A command run by the shell, for tools such as xdotool and import.
#pragma once

#include <string>

namespace test_support {

// What the command writes to its standard output; empty when it cannot run.
std::string run_command(const std::string& command);

}  // namespace test_support

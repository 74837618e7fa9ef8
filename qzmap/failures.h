// What ends a run early: a failure (exit status 1) or a command line that
// makes no sense (exit status 2). The message says what and why.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace qzmap {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct UsageError : std::runtime_error {
  // usage: the short usage shown after the message; the usage of every
  // command when empty.
  explicit UsageError(const std::string& message, std::string command_usage = "")
      : std::runtime_error(message), usage(std::move(command_usage)) {}
  std::string usage;
};

}  // namespace qzmap

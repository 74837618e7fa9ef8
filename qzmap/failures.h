// What ends a run early: a failure (exit status 1) or a command line that
// makes no sense (exit status 2). The message says what and why.
#pragma once

#include <stdexcept>

namespace qzmap {

struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace qzmap

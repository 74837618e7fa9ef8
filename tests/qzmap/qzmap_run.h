// The built qzmap run as a script runs it: no terminal, its output and its
// messages caught in files.
#pragma once

#include <string>
#include <vector>

namespace qzmap_test {

struct Outcome {
  int status = -1;  // the exit status, or 128 + the signal
  std::string out;
  std::string err;
};

// Runs qzmap with the arguments in the current directory.
Outcome run_qzmap(const std::vector<std::string>& arguments);
// The same with the file as its standard input ("" for /dev/null) and the
// variables set ("NAME=value") or, without '=', unset.
Outcome run_qzmap_with(const std::vector<std::string>& arguments, const std::string& input,
                       const std::vector<std::string>& environment);
// The same as the unprivileged user nobody, for permission failures.
Outcome run_qzmap_as_nobody(const std::vector<std::string>& arguments);

}  // namespace qzmap_test

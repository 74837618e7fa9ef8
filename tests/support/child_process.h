// Test bodies run in a forked child, so that what they do to the process
// (exits, signals, a dropped privilege) stays there.
#pragma once

#include <functional>

namespace test_support {

// Runs body in a forked child and returns its exit status (or 128 + signal);
// 99 when body throws.
int run_in_child(const std::function<int()>& body);
// The same as the unprivileged user nobody, for the permission failures that
// root would not meet; 98 when the privileges cannot be dropped.
int run_as_nobody(const std::function<int()>& body);

}  // namespace test_support

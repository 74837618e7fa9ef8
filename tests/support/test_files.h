// Whole files written and read back as bytes.
#pragma once

#include <optional>
#include <string>

namespace test_support {

// Replaces the file's content with the bytes.
void write_file(const std::string& name, const std::string& bytes);
// The file's bytes, or nothing when it cannot be opened.
std::optional<std::string> read_file(const std::string& name);

}  // namespace test_support

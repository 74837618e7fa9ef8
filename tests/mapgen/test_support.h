// What the QZMAPGEN tests share: a fresh program state on the headless
// display in an empty temporary working directory, key scripts, files, the
// screen as text, and children that drop root privileges.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace mapgen_test {

class MapgenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::string& directory() const { return directory_; }

 private:
  std::string directory_;
  std::string previous_directory_;
};

// Key bytes for the program to read; an extended key is 0 and its scan code.
void queue_keys(std::initializer_list<int> bytes);
void queue_text(const std::string& text);

void write_file(const std::string& name, const std::string& bytes);
std::optional<std::string> read_file(const std::string& name);

// Screen characters from (column, row), length cells, as bytes.
std::string screen_text(int column, int row, int length);
// A whole row with trailing blanks removed.
std::string screen_row(int row);
int colour_at(int column, int row);
// Everything written so far as one string: each row, trailing blanks removed,
// rows joined by "\n".
std::string whole_screen();

// Runs body in a forked child and returns its exit status (or 128 + signal).
int run_in_child(const std::function<int()>& body);
// The same as the unprivileged user nobody, for failures that root would
// not meet.
int run_as_nobody(const std::function<int()>& body);

}  // namespace mapgen_test

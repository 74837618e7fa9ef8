// What the QZEDIT tests share: a fresh program state on the headless display
// in an empty temporary working directory, key scripts, files, and children
// that drop root privileges.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

namespace qzedit_test {

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  const std::string& directory() const { return directory_; }

 private:
  std::string directory_;
  std::string previous_directory_;
};

constexpr int kTab = 9;
constexpr int kEnter = 13;
constexpr int kEsc = 27;

// Key bytes for the program to read; an extended key is 0 and its scan code.
void queue_keys(std::initializer_list<int> bytes);
void queue_text(const std::string& text);
// Alt with a letter, as the keyboard sends it: 0 and the letter's scan code.
void queue_alt(char letter);
// Runs when the program waits for a key and the script is used up; the
// check may queue more keys.
void when_keys_run_out(std::function<void()> check);

void write_file(const std::string& name, const std::string& bytes);
std::optional<std::string> read_file(const std::string& name);
// The characters of a text-screen row from (column, row), as bytes.
std::string screen_text(int column, int row, int length);

// A record of QZ.SYS: the 15 leading bytes, then the names padded to 25.
std::string sysop_record(const std::string& leading, const std::string& bbs,
                         const std::string& sysop);

// Runs body in a forked child and returns its exit status (or 128 + signal).
int run_in_child(const std::function<int()>& body);
// The same as the unprivileged user nobody.
int run_as_nobody(const std::function<int()>& body);

}  // namespace qzedit_test

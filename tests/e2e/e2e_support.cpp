#include "e2e_support.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "shell_command.h"
#include "test_files.h"

namespace e2e {

void ProgramDirectoryTest::SetUp() {
  std::string pattern = "/tmp/" + prefix_ + "-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  directory_ = pattern;
}

void ProgramDirectoryTest::TearDown() { std::filesystem::remove_all(directory_); }

std::filesystem::path ProgramDirectoryTest::file(const std::string& name) const {
  return std::filesystem::path(directory_) / name;
}

std::string ProgramDirectoryTest::read(const std::string& name) const {
  return read_if_present(name).value_or("");
}

std::optional<std::string> ProgramDirectoryTest::read_if_present(const std::string& name) const {
  return test_support::read_file(file(name));
}

void ProgramDirectoryTest::write(const std::string& name, const std::string& bytes) const {
  test_support::write_file(file(name), bytes);
}

bool eventually(const std::function<bool()>& condition) {
  for (int tries = 0; tries < 200; ++tries) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::string text_at(const TerminalSession& session, int column, int row, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) text += session.cell(column + i, row).text;
  return text;
}

void expect_terminal_given_back(const TerminalSession& session) {
  EXPECT_TRUE(same_terminal_modes(session.modes_at_start(), session.modes_now()));
  EXPECT_TRUE(session.cursor_visible());
}

std::string find_window(const std::string& on_display) {
  std::string window;
  eventually([&] {
    window = test_support::run_command(on_display +
                                       "xdotool search --name Quorvanth 2>/dev/null | head -n 1");
    return !window.empty();
  });
  if (!window.empty()) window.erase(window.find_last_not_of('\n') + 1);
  return window;
}

}  // namespace e2e

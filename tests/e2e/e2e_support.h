// What the end-to-end tests share: a fresh directory for the program to run
// in, polling for what another process brings about, the terminal read back,
// and the program's window on an X display.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "terminal_session.h"

namespace e2e {

// Each test gets an empty directory under /tmp, removed after it.
class ProgramDirectoryTest : public ::testing::Test {
 protected:
  // The directory's name starts with the prefix.
  explicit ProgramDirectoryTest(std::string prefix) : prefix_(std::move(prefix)) {}
  void SetUp() override;
  void TearDown() override;

  const std::string& directory() const { return directory_; }
  std::filesystem::path file(const std::string& name) const;
  // The file's bytes; empty when there is no such file.
  std::string read(const std::string& name) const;
  // The file's bytes, or nothing when there is no such file.
  std::optional<std::string> read_if_present(const std::string& name) const;
  void write(const std::string& name, const std::string& bytes) const;
  // The program with its arguments, run in the directory.
  SessionOptions in_directory(const std::string& program,
                              std::vector<std::string> arguments = {}) const;

 private:
  std::string prefix_;
  std::string directory_;
};

// Polls for a condition that another process brings about, within a limit
// that is a safety net, not a speed check.
bool eventually(const std::function<bool()>& condition);

// The characters of length cells from (column, row).
std::string text_at(const TerminalSession& session, int column, int row, int length);

// The terminal is as the program found it, its cursor shown.
void expect_terminal_given_back(const TerminalSession& session);

// The same run as the unprivileged user nobody (through setpriv), for the
// permission failures that root would not meet.
SessionOptions as_nobody(SessionOptions options);
// Whether as_nobody can work here: only root can drop to another user.
bool can_run_as_nobody();

// A small tmpfs mounted on a new directory for the test's life, for a full
// disk or a read-only medium. Only root can mount one; without it, mounted()
// is false and the test skips.
class SmallTmpfs {
 public:
  SmallTmpfs(const std::string& directory, const std::string& size);
  ~SmallTmpfs();
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;

  bool mounted() const { return mounted_; }
  // Mounts it again read-only, its files kept.
  bool make_read_only();

 private:
  std::string directory_;
  bool mounted_ = false;
};

// The id of the program's window on the display, once it is open; empty when
// none opens. on_display is the command prefix that names the display.
std::string find_window(const std::string& on_display);

// What a program printed and how it ended, run with its standard output and
// error on pipes and its input from /dev/null, as under cron.
struct PlainRun {
  int status = -1;
  std::string out;
  std::string err;
};
PlainRun run_without_terminal(const std::string& program, const std::string& directory,
                              std::vector<std::string> arguments);

// What --version prints, as GNU tools do: the program's name, the package
// and the version, then the copyright line and the licence.
void expect_version_notice(const std::string& out, const std::string& program,
                           const std::string& version);

}  // namespace e2e

#include "e2e_support.h"

#include <pwd.h>
#include <sys/mount.h>
#include <unistd.h>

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

SessionOptions as_nobody(SessionOptions options) {
  const passwd* nobody = getpwnam("nobody");
  const std::string uid = nobody ? std::to_string(nobody->pw_uid) : "nobody";
  const std::string gid = nobody ? std::to_string(nobody->pw_gid) : "nogroup";
  std::vector<std::string> arguments = {"--reuid=" + uid, "--regid=" + gid, "--clear-groups",
                                        options.program};
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  options.arguments = std::move(arguments);
  options.program = "setpriv";
  return options;
}

bool can_run_as_nobody() { return geteuid() == 0 && getpwnam("nobody") != nullptr; }

SmallTmpfs::SmallTmpfs(const std::string& directory, const std::string& size)
    : directory_(directory) {
  std::filesystem::create_directory(directory_);
  const std::string options = "size=" + size;
  mounted_ = mount("qz-test", directory_.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

SmallTmpfs::~SmallTmpfs() {
  if (mounted_) umount(directory_.c_str());
}

bool SmallTmpfs::make_read_only() {
  return mounted_ &&
         mount("qz-test", directory_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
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

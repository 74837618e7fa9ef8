#include "e2e_support.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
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

SessionOptions ProgramDirectoryTest::in_directory(const std::string& program,
                                                  std::vector<std::string> arguments) const {
  SessionOptions options;
  options.program = program;
  options.arguments = std::move(arguments);
  options.working_directory = directory_;
  return options;
}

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
  // Long enough for a busy machine of two cores, however long each look
  // takes (a window read from the X server can take a good part of a second).
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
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

PlainRun run_without_terminal(const std::string& program, const std::string& directory,
                              std::vector<std::string> arguments) {
  int out_pipe[2];
  int err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return {};
  pid_t child = fork();
  if (child == 0) {
    dup2(out_pipe[1], STDOUT_FILENO);
    dup2(err_pipe[1], STDERR_FILENO);
    close(out_pipe[0]);
    close(err_pipe[0]);
    int null_in = open("/dev/null", O_RDONLY);
    dup2(null_in, STDIN_FILENO);
    if (chdir(directory.c_str()) != 0) _exit(127);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(out_pipe[1]);
  close(err_pipe[1]);
  PlainRun result;
  auto drain = [](int fd, std::string& into) {
    char buffer[4096];
    ssize_t got;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
      into.append(buffer, static_cast<size_t>(got));
    close(fd);
  };
  drain(out_pipe[0], result.out);
  drain(err_pipe[0], result.err);
  int status = 0;
  waitpid(child, &status, 0);
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

void expect_version_notice(const std::string& out, const std::string& program,
                           const std::string& version) {
  std::vector<std::string> lines;
  std::istringstream text(out);
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 5u) << out;
  EXPECT_EQ(lines[0], program + " (Quorvanth sysop tools) " + version);
  EXPECT_EQ(lines[1].rfind("Copyright (c) ", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find("The Quorvanth sysop tools maintainers"), std::string::npos);
  EXPECT_EQ(lines[2], "License MIT: <https://opensource.org/license/mit>.");
  EXPECT_EQ(lines[3], "This is free software: you are free to change and redistribute it.");
  EXPECT_EQ(lines[4], "There is NO WARRANTY, to the extent permitted by law.");
  EXPECT_EQ(out.back(), '\n');
}

}  // namespace e2e

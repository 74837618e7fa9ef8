#include "pty_child.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace platform_test {

namespace {

using Clock = std::chrono::steady_clock;

long elapsed_ms(Clock::time_point since) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

// The fields of /proc/PID/stat after the command name.
std::vector<std::string> stat_fields(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(in, line);
  std::vector<std::string> fields;
  size_t end = line.rfind(')');
  if (end == std::string::npos) return fields;
  std::istringstream rest(line.substr(end + 2));
  std::string field;
  while (rest >> field) fields.push_back(field);
  return fields;
}

// The child side: a job leader that starts the program in a foreground
// process group of its own and ends as the program ended.
[[noreturn]] void run_job(const std::vector<std::string>& argv,
                          const std::vector<std::string>& extra_env, int pid_pipe) {
  pid_t program = fork();
  if (program == 0) {
    setpgid(0, 0);
    signal(SIGTTOU, SIG_IGN);
    tcsetpgrp(STDIN_FILENO, getpid());
    signal(SIGTTOU, SIG_DFL);
    rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    // The terminal's description as xterm's, whatever terminal runs the
    // tests: the colours written depend on it.
    setenv("TERM", "xterm", 1);
    for (const std::string& setting : extra_env) putenv(strdup(setting.c_str()));
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  signal(SIGHUP, SIG_IGN);
  setpgid(program, program);
  ssize_t ignored = write(pid_pipe, &program, sizeof program);
  (void)ignored;
  close(pid_pipe);
  int status = 0;
  while (waitpid(program, &status, 0) < 0) {
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
}

}  // namespace

termios cooked_mode() {
  termios mode = {};
  mode.c_iflag = ICRNL | IXON | IUTF8;
  mode.c_oflag = OPOST | ONLCR;
  mode.c_cflag = CS8 | CREAD | B38400;
  mode.c_lflag = ISIG | ICANON | ECHO | ECHOE | ECHOK | IEXTEN | ECHOCTL | ECHOKE;
  const cc_t characters[][2] = {{VINTR, 3},   {VQUIT, 28}, {VERASE, 127}, {VKILL, 21}, {VEOF, 4},
                                {VSTART, 17}, {VSTOP, 19}, {VSUSP, 26},   {VMIN, 1},   {VTIME, 0}};
  for (const auto& [index, value] : characters) mode.c_cc[index] = value;
  cfsetispeed(&mode, B38400);
  cfsetospeed(&mode, B38400);
  return mode;
}

bool same_mode(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0;
}

PtyChild::PtyChild(const std::vector<std::string>& argv, int columns, int rows,
                   const std::vector<std::string>& extra_env)
    : screen_(columns, rows) {
  int pid_pipe[2];
  if (pipe(pid_pipe) != 0) throw std::runtime_error("pipe");
  termios mode = cooked_mode();
  winsize size = {};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  job_leader_ = forkpty(&master_, nullptr, &mode, &size);
  if (job_leader_ < 0) throw std::runtime_error("forkpty");
  if (job_leader_ == 0) {
    close(pid_pipe[0]);
    run_job(argv, extra_env, pid_pipe[1]);
  }
  close(pid_pipe[1]);
  if (read(pid_pipe[0], &pid_, sizeof pid_) != sizeof pid_) pid_ = -1;
  close(pid_pipe[0]);
  slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
  fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
}

PtyChild::~PtyChild() {
  if (exit_code_ == -2 || exit_code_ == -1) {
    if (pid_ > 0) kill(pid_, SIGKILL);
    kill(job_leader_, SIGKILL);
    waitpid(job_leader_, nullptr, 0);
  }
  close(slave_);
  if (master_ >= 0) close(master_);
}

void PtyChild::type(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = write(master_, bytes.data() + done, bytes.size() - done);
    if (written > 0) done += static_cast<size_t>(written);
  }
}

bool PtyChild::read_some(int timeout_ms) {
  if (master_ < 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeout_ms));
    return false;
  }
  pollfd watched = {master_, POLLIN, 0};
  if (poll(&watched, 1, timeout_ms) <= 0) return false;
  char bytes[4096];
  ssize_t count = read(master_, bytes, sizeof bytes);
  if (count <= 0) return false;
  std::string chunk(bytes, static_cast<size_t>(count));
  output_ += chunk;
  screen_.feed(chunk);
  return true;
}

bool PtyChild::wait_until(const std::function<bool()>& done, int timeout_ms) {
  auto start = Clock::now();
  while (!done()) {
    long left = timeout_ms - elapsed_ms(start);
    if (left <= 0) return false;
    read_some(static_cast<int>(std::min(left, 20L)));  // done() may watch more than output
  }
  return true;
}

bool PtyChild::wait_for_row(int row, const std::string& text, int timeout_ms) {
  return wait_until([&] { return screen_.row_text(row).find(text) != std::string::npos; },
                    timeout_ms);
}

void PtyChild::read_for(int ms) {
  auto start = Clock::now();
  for (long left = ms; left > 0; left = ms - elapsed_ms(start)) read_some(static_cast<int>(left));
}

bool PtyChild::read_until_quiet(int quiet_ms, int timeout_ms) {
  auto start = Clock::now();
  while (read_some(quiet_ms)) {
    if (elapsed_ms(start) > timeout_ms) return false;
  }
  return true;
}

int PtyChild::wait_exit(int timeout_ms) {
  auto start = Clock::now();
  while (true) {
    int status = 0;
    pid_t done = waitpid(job_leader_, &status, WNOHANG);
    if (done == job_leader_) {
      while (read_some(50)) {
      }
      exit_code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return exit_code_;
    }
    if (elapsed_ms(start) > timeout_ms) return -1;
    read_some(10);
  }
}

char PtyChild::state() const {
  std::vector<std::string> fields = stat_fields(pid_);
  return fields.empty() ? '?' : fields[0][0];
}

bool PtyChild::wait_for_state(char wanted, int timeout_ms) {
  auto start = Clock::now();
  while (state() != wanted) {
    if (elapsed_ms(start) > timeout_ms) return false;
    read_some(5);
  }
  return true;
}

long PtyChild::cpu_ticks() const {
  std::vector<std::string> fields = stat_fields(pid_);
  // utime and stime are fields 14 and 15 of the line, 12 and 13 after the name.
  if (fields.size() < 13) return -1;
  return std::stol(fields[11]) + std::stol(fields[12]);
}

void PtyChild::hang_up() {
  close(master_);
  master_ = -1;
}

void PtyChild::resize(int columns, int rows) {
  winsize size = {};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  screen_.resize(columns, rows);
  ioctl(master_, TIOCSWINSZ, &size);
}

termios PtyChild::mode() const {
  termios mode = {};
  tcgetattr(slave_, &mode);
  return mode;
}

int PtyChild::unread_input() const {
  int count = 0;
  ioctl(slave_, FIONREAD, &count);
  return count;
}

}  // namespace platform_test

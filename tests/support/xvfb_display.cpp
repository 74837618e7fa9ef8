#include "xvfb_display.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

namespace {

// Xvfb is ready within a second on an idle machine; a loaded CI machine
// gets more.
constexpr int kStartTimeoutMs = 15000;
// How long to wait for a display of a given range to come free.
constexpr int kFreeDisplayWaitMs = 120000;
constexpr int kFreeDisplayRetryMs = 200;

void stop(pid_t server) {
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
}

// Runs in the child: Xvfb writes its display number to `ready_fd` once it
// accepts connections. Without a number it picks a free display itself.
[[noreturn]] void exec_xvfb(int ready_fd, int width, int height, const std::string& number) {
  // A test killed on a timeout must not leave its server behind.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  int null_fd = open("/dev/null", O_RDWR);
  dup2(null_fd, STDIN_FILENO);
  dup2(null_fd, STDOUT_FILENO);
  dup2(null_fd, STDERR_FILENO);  // its start-up chatter would bury the test's output
  const std::string fd = std::to_string(ready_fd);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string display = ":" + number;
  if (number.empty()) {
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
  } else {
    execlp("Xvfb", "Xvfb", display.c_str(), "-displayfd", fd.c_str(), "-screen", "0",
           screen.c_str(), "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
  }
  _exit(127);
}

// QZ_TEST_X_DISPLAYS="first-last" keeps the tests' servers to those display
// numbers (on a machine shared with others); unset, Xvfb picks any free one.
std::vector<std::string> display_numbers() {
  const char* range = std::getenv("QZ_TEST_X_DISPLAYS");
  int first = 0, last = -1;
  if (range == nullptr || std::sscanf(range, "%d-%d", &first, &last) != 2) return {""};
  std::vector<std::string> numbers;
  for (int number = first; number <= last; ++number) numbers.push_back(std::to_string(number));
  return numbers;
}

// Starts Xvfb on the display number; the number it reports once ready, or
// nothing when it could not start (the display is taken).
std::string start_xvfb(pid_t& server, int width, int height, const std::string& number) {
  int ready[2];
  if (pipe(ready) != 0) throw std::runtime_error("Cannot make a pipe to start Xvfb.");
  server = fork();
  if (server < 0) throw std::runtime_error("Cannot fork to start Xvfb.");
  if (server == 0) {
    close(ready[0]);
    exec_xvfb(ready[1], width, height, number);
  }
  close(ready[1]);
  std::string reported;
  char ch;
  pollfd watch{ready[0], POLLIN, 0};
  while (poll(&watch, 1, kStartTimeoutMs) > 0 && read(ready[0], &ch, 1) == 1 && ch != '\n') {
    reported += ch;
  }
  close(ready[0]);
  if (reported.empty()) stop(server);
  return reported;
}

}  // namespace

XvfbDisplay::XvfbDisplay(int width, int height) {
  // Where every display of the range is taken, tests running beside this
  // one hold them; one is free again when such a test ends.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFreeDisplayWaitMs);
  do {
    for (const std::string& number : display_numbers()) {
      std::string reported = start_xvfb(server_, width, height, number);
      if (!reported.empty()) {
        name_ = ":" + reported;
        return;
      }
    }
    if (display_numbers().front().empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(kFreeDisplayRetryMs));
  } while (std::chrono::steady_clock::now() < deadline);
  server_ = -1;
  throw std::runtime_error(
      "Xvfb did not start: install the Debian package xvfb (the window tests need a private X "
      "display).");
}

XvfbDisplay::~XvfbDisplay() {
  if (server_ > 0) stop(server_);
}

bool ask_window_to_close(const std::string& display_name, unsigned long window_id) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return false;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_id;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window_id, False, NoEventMask, &event);
  XCloseDisplay(display);  // flushes the message
  return true;
}

}  // namespace test_support

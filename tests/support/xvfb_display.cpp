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

void stop(pid_t server) {
  if (server <= 0) return;  // never a process group or every process
  kill(server, SIGTERM);
  waitpid(server, nullptr, 0);
}

// The display numbers QZ_XVFB_DISPLAYS ("91-95") allows, for a machine whose
// other users keep displays of their own; empty when it is unset, and Xvfb
// picks a free one itself.
std::vector<int> allowed_displays() {
  const char* setting = std::getenv("QZ_XVFB_DISPLAYS");
  int first = 0, last = -1;
  if (setting == nullptr || std::sscanf(setting, "%d-%d", &first, &last) != 2) return {};
  std::vector<int> numbers;
  for (int number = first; number <= last; ++number) numbers.push_back(number);
  return numbers;
}

// Runs in the child: Xvfb writes its display number to `ready_fd` once it
// accepts connections. A display of -1 lets it choose.
[[noreturn]] void exec_xvfb(int ready_fd, int display, int width, int height) {
  // A test killed on a timeout must not leave its server behind.
  prctl(PR_SET_PDEATHSIG, SIGTERM);
  int null_fd = open("/dev/null", O_RDWR);
  dup2(null_fd, STDIN_FILENO);
  dup2(null_fd, STDOUT_FILENO);
  dup2(null_fd, STDERR_FILENO);  // its start-up chatter would bury the test's output
  const std::string fd = std::to_string(ready_fd);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  const std::string name = ":" + std::to_string(display);
  if (display < 0) {
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
           "tcp", "-noreset", static_cast<char*>(nullptr));
  } else {
    execlp("Xvfb", "Xvfb", name.c_str(), "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(),
           "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
  }
  _exit(127);
}

// Starts Xvfb and returns its display number, or an empty string when it
// did not come up (a display already taken ends it at once).
std::string start_xvfb(pid_t& server, int display, int width, int height) {
  int ready[2];
  if (pipe(ready) != 0) throw std::runtime_error("Cannot make a pipe to start Xvfb.");
  server = fork();
  if (server < 0) throw std::runtime_error("Cannot fork to start Xvfb.");
  if (server == 0) {
    close(ready[0]);
    exec_xvfb(ready[1], display, width, height);
  }
  close(ready[1]);
  std::string number;
  char ch;
  pollfd watch{ready[0], POLLIN, 0};
  while (poll(&watch, 1, kStartTimeoutMs) > 0 && read(ready[0], &ch, 1) == 1 && ch != '\n') {
    number += ch;
  }
  close(ready[0]);
  if (number.empty()) stop(server);
  return number;
}

}  // namespace

XvfbDisplay::XvfbDisplay(int width, int height) {
  std::vector<int> allowed = allowed_displays();
  std::string number;
  if (allowed.empty()) {
    number = start_xvfb(server_, -1, width, height);
  } else {
    // Tests running side by side may hold every allowed display for a while.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (number.empty() && std::chrono::steady_clock::now() < deadline) {
      for (int display : allowed) {
        number = start_xvfb(server_, display, width, height);
        if (!number.empty()) break;
      }
      if (number.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
  }
  if (number.empty()) {
    throw std::runtime_error(
        "Xvfb did not start: install the Debian package xvfb (the window tests need a private X "
        "display).");
  }
  name_ = ":" + number;
}

XvfbDisplay::~XvfbDisplay() { end(); }

void XvfbDisplay::end() {
  stop(server_);
  server_ = -1;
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

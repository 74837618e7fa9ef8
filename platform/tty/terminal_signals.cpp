#include "tty/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <iterator>

#include "tty/terminal_restore.h"

namespace platform {

namespace {

// clang-format off
// Signals that end the program: the terminal is given back, then the signal
// does what it would have done.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int kFatalSignals[]  = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS, SIGXCPU, SIGXFSZ};
// Held while a batch is written.
constexpr int kHeldSignals[]   = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGWINCH, SIGCONT};
// clang-format on

constexpr int kSignalCount = 65;
struct sigaction found_actions[kSignalCount];
bool installed[kSignalCount];
std::terminate_handler found_terminate = nullptr;
std::atomic<void (*)(int)> ending_hook{nullptr};

std::atomic<int> resized{0};
std::atomic<int> resumed{0};
int wake_pipe[2] = {-1, -1};

// A stack of its own for the fatal handlers, so a stack overflow still
// gives the terminal back.
alignas(16) char alternate_stack[64 * 1024];

void wake() {
  if (wake_pipe[1] < 0) return;
  char byte = 1;
  ssize_t ignored = write(wake_pipe[1], &byte, 1);  // a full pipe is awake already
  (void)ignored;
}

void unblock(int signal_number) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal_number);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void install(int signal_number, void (*handler)(int), int flags);

// The terminal is given back; then the action found at install time (the
// default: end, perhaps with a core dump) runs for the same signal.
void on_ending_signal(int signal_number) {
  int saved_errno = errno;
  if (auto* hook = ending_hook.load()) hook(signal_number);
  give_terminal_back();
  sigaction(signal_number, &found_actions[signal_number], nullptr);
  unblock(signal_number);
  raise(signal_number);
  // Still here: the found action let the program go on.
  install(signal_number, on_ending_signal, SA_ONSTACK);
  take_terminal_again();
  resumed = 1;
  wake();
  errno = saved_errno;
}

void on_stop(int) {
  int saved_errno = errno;
  give_terminal_back();
  signal(SIGTSTP, SIG_DFL);
  unblock(SIGTSTP);
  raise(SIGTSTP);
  // Continued.
  install(SIGTSTP, on_stop, SA_RESTART);
  take_terminal_again();
  resumed = 1;
  wake();
  errno = saved_errno;
}

void on_continue(int) {
  int saved_errno = errno;
  take_terminal_again();
  resumed = 1;
  wake();
  errno = saved_errno;
}

void on_resize(int) {
  int saved_errno = errno;
  resized = 1;
  wake();
  errno = saved_errno;
}

void on_terminate() {
  give_terminal_back();
  if (found_terminate != nullptr) found_terminate();
  std::abort();
}

void install(int signal_number, void (*handler)(int), int flags) {
  struct sigaction action = {};
  action.sa_handler = handler;
  action.sa_flags = flags;
  sigemptyset(&action.sa_mask);
  for (int held : kHeldSignals) sigaddset(&action.sa_mask, held);
  sigaction(signal_number, &action, nullptr);
}

// Installs a handler unless the signal was found ignored.
void take_over(int signal_number, void (*handler)(int), int flags) {
  struct sigaction found;
  sigaction(signal_number, nullptr, &found);
  if (found.sa_handler == SIG_IGN && (found.sa_flags & SA_SIGINFO) == 0) return;
  found_actions[signal_number] = found;
  installed[signal_number] = true;
  install(signal_number, handler, flags);
}

void open_wake_pipe() {
  if (wake_pipe[0] >= 0) return;
  if (pipe2(wake_pipe, O_NONBLOCK | O_CLOEXEC) != 0) wake_pipe[0] = wake_pipe[1] = -1;
}

void use_alternate_stack() {
  stack_t found;
  if (sigaltstack(nullptr, &found) == 0 && (found.ss_flags & SS_DISABLE) == 0)
    return;  // one is set up
  stack_t stack = {};
  stack.ss_sp = alternate_stack;
  stack.ss_size = sizeof alternate_stack;
  sigaltstack(&stack, nullptr);
}

}  // namespace

void install_terminal_signals() {
  open_wake_pipe();
  use_alternate_stack();
  resized = 0;
  resumed = 0;
  for (int signal_number : kEndingSignals) take_over(signal_number, on_ending_signal, SA_ONSTACK);
  for (int signal_number : kFatalSignals) take_over(signal_number, on_ending_signal, SA_ONSTACK);
  take_over(SIGTSTP, on_stop, SA_RESTART);
  take_over(SIGCONT, on_continue, SA_RESTART);
  take_over(SIGWINCH, on_resize, SA_RESTART);
  found_terminate = std::set_terminate(on_terminate);
}

void remove_terminal_signals() {
  TerminalSignalsHeld held;
  for (int signal_number = 1; signal_number < kSignalCount; ++signal_number) {
    if (!installed[signal_number]) continue;
    sigaction(signal_number, &found_actions[signal_number], nullptr);
    installed[signal_number] = false;
  }
  std::set_terminate(found_terminate);
  found_terminate = nullptr;
}

void set_ending_signal_hook(void (*hook)(int signal_number)) { ending_hook = hook; }

int terminal_events_fd() { return wake_pipe[0]; }

TerminalEvents take_terminal_events() {
  if (wake_pipe[0] >= 0) {
    char bytes[64];
    while (read(wake_pipe[0], bytes, sizeof bytes) > 0) {
    }
  }
  TerminalEvents events;
  events.resized = resized.exchange(0) != 0;
  events.resumed = resumed.exchange(0) != 0;
  return events;
}

TerminalSignalsHeld::TerminalSignalsHeld() {
  sigset_t set;
  sigemptyset(&set);
  for (int held : kHeldSignals) sigaddset(&set, held);
  sigprocmask(SIG_BLOCK, &set, &previous_);
}

TerminalSignalsHeld::~TerminalSignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }

}  // namespace platform

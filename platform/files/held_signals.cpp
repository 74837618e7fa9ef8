#include "files/held_signals.h"

#include <ctime>

namespace platform::files {

namespace {

// Signals raised by a fault of the program itself: held, they would end it
// at once anyway.
constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
// Signals the writes themselves raise.
constexpr int kWriteSignals[] = {SIGXFSZ, SIGPIPE};

}  // namespace

SignalsHeld::SignalsHeld() {
  sigpending(&pending_before_);
  sigset_t held;
  sigfillset(&held);
  for (int fault : kFaultSignals) sigdelset(&held, fault);
  sigprocmask(SIG_BLOCK, &held, &previous_);
}

SignalsHeld::~SignalsHeld() {
  // A limit or pipe signal that the writes raised was answered by their
  // failure; one that came before the hold takes its course.
  sigset_t pending;
  sigpending(&pending);
  for (int raised : kWriteSignals) {
    if (sigismember(&pending, raised) && !sigismember(&pending_before_, raised) &&
        !sigismember(&previous_, raised)) {
      sigset_t one;
      sigemptyset(&one);
      sigaddset(&one, raised);
      const timespec now = {0, 0};
      sigtimedwait(&one, nullptr, &now);
    }
  }
  sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace platform::files

#include "dos/unsaved_work.h"

#include <signal.h>

#include "tty/terminal_signals.h"

namespace platform {

namespace {

void on_ending_signal(int signal_number) {
  if (signal_number == SIGHUP || signal_number == SIGTERM) files::write_recovery_copy();
}

}  // namespace

void keep_unsaved_work(const files::UnsavedWork& work) {
  files::keep_unsaved_work(work);
  set_ending_signal_hook(on_ending_signal);
}

void keep_unsaved_work_now() { files::write_recovery_copy(); }

void forget_unsaved_work() {
  set_ending_signal_hook(nullptr);
  files::forget_unsaved_work();
}

}  // namespace platform

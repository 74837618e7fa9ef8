// Work not yet saved, written to its recovery copy when the terminal hangs
// up or the system shuts the program down (SIGHUP, SIGTERM); Ctrl-C and the
// other ways out end without it, as DOS did.
#pragma once

#include "files/recovery_copy.h"

namespace platform {

// Keeps the work (replacing any kept before) until forgotten.
void keep_unsaved_work(const files::UnsavedWork& work);
void forget_unsaved_work();
// Writes the kept work to its recovery copy now, when it is unsaved: for a
// program that must end without asking (its display is gone).
void keep_unsaved_work_now();

}  // namespace platform

#include "window/display_loss.h"

#include <dlfcn.h>

namespace platform {

namespace {

bool lost = false;

// Xlib calls this when the connection breaks and ends the process if it
// returns; within a guarded call it does not return.
int on_broken_connection(void*) {
  lost = true;
  DisplayGuard& guard = display_guard();
  if (guard.armed) {
    guard.armed = false;
    siglongjmp(guard.resume, 1);
  }
  return 0;
}

}  // namespace

DisplayGuard& display_guard() {
  static DisplayGuard guard;
  return guard;
}

void watch_display_connection() {
  // SDL loaded Xlib itself; only a library that is already there is asked.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  using Handler = int (*)(void*);
  using SetHandler = Handler (*)(Handler);
  auto set_handler = reinterpret_cast<SetHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  if (set_handler != nullptr) set_handler(on_broken_connection);
  dlclose(xlib);
}

bool display_was_lost() { return lost; }

}  // namespace platform

#include "window/sdl_library.h"

#include <dlfcn.h>

namespace platform {

namespace {

template <typename Function>
bool resolve(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

bool load(SdlLibrary& sdl) {
  void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return false;
  // clang-format off
  bool complete =
      resolve(library, "SDL_SetHint", sdl.SetHint) &&
      resolve(library, "SDL_InitSubSystem", sdl.InitSubSystem) &&
      resolve(library, "SDL_QuitSubSystem", sdl.QuitSubSystem) &&
      resolve(library, "SDL_GetDisplayUsableBounds", sdl.GetDisplayUsableBounds) &&
      resolve(library, "SDL_CreateWindow", sdl.CreateWindow) &&
      resolve(library, "SDL_DestroyWindow", sdl.DestroyWindow) &&
      resolve(library, "SDL_GetWindowWMInfo", sdl.GetWindowWMInfo) &&
      resolve(library, "SDL_GetWindowSize", sdl.GetWindowSize) &&
      resolve(library, "SDL_CreateRenderer", sdl.CreateRenderer) &&
      resolve(library, "SDL_DestroyRenderer", sdl.DestroyRenderer) &&
      resolve(library, "SDL_GetRendererOutputSize", sdl.GetRendererOutputSize) &&
      resolve(library, "SDL_SetRenderDrawColor", sdl.SetRenderDrawColor) &&
      resolve(library, "SDL_RenderClear", sdl.RenderClear) &&
      resolve(library, "SDL_RenderCopy", sdl.RenderCopy) &&
      resolve(library, "SDL_RenderPresent", sdl.RenderPresent) &&
      resolve(library, "SDL_CreateTexture", sdl.CreateTexture) &&
      resolve(library, "SDL_DestroyTexture", sdl.DestroyTexture) &&
      resolve(library, "SDL_SetTextureScaleMode", sdl.SetTextureScaleMode) &&
      resolve(library, "SDL_LockTexture", sdl.LockTexture) &&
      resolve(library, "SDL_UnlockTexture", sdl.UnlockTexture) &&
      resolve(library, "SDL_StartTextInput", sdl.StartTextInput) &&
      resolve(library, "SDL_PumpEvents", sdl.PumpEvents) &&
      resolve(library, "SDL_PollEvent", sdl.PollEvent) &&
      resolve(library, "SDL_HasEvents", sdl.HasEvents);
  // clang-format on
  // A library too old for one of these is as good as none; it stays loaded,
  // which costs nothing.
  return complete;
}

}  // namespace

const SdlLibrary* sdl_library() {
  static SdlLibrary sdl;
  static const bool loaded = load(sdl);
  return loaded ? &sdl : nullptr;
}

int wayland_display_fd(wl_display* display) {
  // Only a library SDL has loaded already is asked.
  void* library = dlopen("libwayland-client.so.0", RTLD_LAZY | RTLD_NOLOAD);
  if (library == nullptr) return -1;
  using GetFd = int (*)(wl_display*);
  GetFd get_fd = reinterpret_cast<GetFd>(dlsym(library, "wl_display_get_fd"));
  int fd = get_fd != nullptr ? get_fd(display) : -1;
  dlclose(library);
  return fd;
}

}  // namespace platform

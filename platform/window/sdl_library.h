// SDL2, opened when the first window is wanted rather than linked in: its
// fifty-odd libraries would add milliseconds to the start of every run, and
// most runs never open a window.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

struct wl_display;

namespace platform {

// The SDL functions the window presenter calls, named without the prefix.
struct SdlLibrary {
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_GetDisplayUsableBounds) GetDisplayUsableBounds;
  decltype(&SDL_CreateWindow) CreateWindow;
  decltype(&SDL_DestroyWindow) DestroyWindow;
  decltype(&SDL_GetWindowWMInfo) GetWindowWMInfo;
  decltype(&SDL_GetWindowSize) GetWindowSize;
  decltype(&SDL_CreateRenderer) CreateRenderer;
  decltype(&SDL_DestroyRenderer) DestroyRenderer;
  decltype(&SDL_GetRendererOutputSize) GetRendererOutputSize;
  decltype(&SDL_SetRenderDrawColor) SetRenderDrawColor;
  decltype(&SDL_RenderClear) RenderClear;
  decltype(&SDL_RenderCopy) RenderCopy;
  decltype(&SDL_RenderPresent) RenderPresent;
  decltype(&SDL_CreateTexture) CreateTexture;
  decltype(&SDL_DestroyTexture) DestroyTexture;
  decltype(&SDL_SetTextureScaleMode) SetTextureScaleMode;
  decltype(&SDL_LockTexture) LockTexture;
  decltype(&SDL_UnlockTexture) UnlockTexture;
  decltype(&SDL_StartTextInput) StartTextInput;
  decltype(&SDL_PumpEvents) PumpEvents;
  decltype(&SDL_PollEvent) PollEvent;
  decltype(&SDL_HasEvents) HasEvents;
};

// The library, loaded on the first call; nothing when SDL2 is not installed.
const SdlLibrary* sdl_library();

// The socket of a Wayland display connection, from the Wayland library that
// SDL loaded; -1 when there is none.
int wayland_display_fd(wl_display* display);

}  // namespace platform

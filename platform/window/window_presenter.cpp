// The graphics pages in a desktop window (SDL2). The window exists while a
// graphics mode is on; its keys join the terminal's in the key queue.
//
// The owner waits for keys with poll(), so the window hands out one file
// descriptor: an epoll set of the display connection and an eventfd. The
// eventfd covers what the connection cannot show: events that SDL or the
// display library already read off the socket while presenting.
#include "window/window_presenter.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "display/graphics_presenter.h"
#include "pc/pc_palette.h"
#include "window/display_loss.h"
#include "window/sdl_library.h"
#include "window/window_geometry.h"
#include "window/window_keys.h"
#include "window/window_mouse.h"

namespace platform {

namespace {

constexpr const char* kWindowTitle = "Quorvanth";

bool setting_is_set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// QZ_SQUARE_PIXELS=1 shows 640 x 350 unstretched.
bool square_pixels_asked() {
  const char* value = std::getenv("QZ_SQUARE_PIXELS");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

// The socket of the window's display connection, or -1 on a display system
// whose events no descriptor announces.
int display_connection_fd(const SdlLibrary& sdl, SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!sdl.GetWindowWMInfo(window, &info)) return -1;
  switch (info.subsystem) {
    case SDL_SYSWM_X11:
      return ConnectionNumber(info.info.x11.display);
    case SDL_SYSWM_WAYLAND:
      return wayland_display_fd(info.info.wl.display);
    default:
      return -1;
  }
}

bool is_ctrl_c(const SDL_Event& event) {
  return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_c &&
         (event.key.keysym.mod & KMOD_CTRL) != 0 && (event.key.keysym.mod & KMOD_ALT) == 0;
}

class WindowPresenter : public GraphicsPresenter {
 public:
  explicit WindowPresenter(const SdlLibrary& sdl) : sdl_(&sdl) {}
  ~WindowPresenter() override;
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  // Opens the window for the adapter's mode; false when no window can be had.
  bool open(const GraphicsAdapter& adapter);

  void show(const GraphicsAdapter& adapter) override;
  int input_fd() const override { return input_fd_; }
  void pump_input(KeyQueue& keys) override;

 private:
  // Copies the page on view into the texture, made anew when the mode's
  // size changed.
  bool upload(const GraphicsAdapter& adapter);
  // Draws the texture into the window, letterboxed, and shows it.
  void present();
  // Marks input_fd readable when events wait in SDL's queue, where the
  // display connection no longer shows them.
  void announce_queued_events();
  // Takes the window's events into the key queue; true when it was closed.
  bool take_events(KeyQueue& keys);
  // Where the picture is in the window, for its mouse events.
  WindowPointerGeometry pointer_geometry() const;
  void close_window();
  // Runs one step's calls into SDL; false when the display connection broke
  // meanwhile, and the window is then given up.
  template <typename Calls>
  bool guarded(Calls&& calls);
  // Forgets the window of a broken connection without calling SDL again,
  // and has the next input pump report it closed.
  void give_up_window();

  const SdlLibrary* sdl_;
  bool video_started_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  PictureSize frame_{0, 0};
  bool square_pixels_ = false;
  bool uploaded_ = false;
  uint64_t uploaded_generation_ = 0;
  int display_fd_ = -1;
  int wake_fd_ = -1;
  int input_fd_ = -1;
  bool closed_unseen_ = false;
  WindowKeyTranslator translator_;
};

template <typename Calls>
bool WindowPresenter::guarded(Calls&& calls) {
  DisplayGuard& guard = display_guard();
  if (sigsetjmp(guard.resume, 0) != 0) {
    give_up_window();
    return false;
  }
  guard.armed = true;
  calls();
  guard.armed = false;
  return true;
}

void WindowPresenter::give_up_window() {
  if (display_fd_ >= 0 && input_fd_ >= 0) epoll_ctl(input_fd_, EPOLL_CTL_DEL, display_fd_, nullptr);
  display_fd_ = -1;
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  video_started_ = false;
  closed_unseen_ = true;
  if (wake_fd_ >= 0) eventfd_write(wake_fd_, 1);
}

WindowPresenter::~WindowPresenter() {
  close_window();
  if (wake_fd_ >= 0) close(wake_fd_);
  if (input_fd_ >= 0) close(input_fd_);
}

bool WindowPresenter::open(const GraphicsAdapter& adapter) {
  // The terminal layer owns Ctrl-C and the other signals.
  sdl_->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl_->SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  if (sdl_->InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  video_started_ = true;
  watch_display_connection();

  square_pixels_ = square_pixels_asked();
  const PictureSize shown = shown_size({adapter.width, adapter.height}, square_pixels_);
  SDL_Rect usable;
  PictureSize size = shown;
  if (sdl_->GetDisplayUsableBounds(0, &usable) == 0) {
    size = initial_window_size(shown, {usable.w, usable.h});
  }
  window_ =
      sdl_->CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width,
                         size.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) return false;
  renderer_ = sdl_->CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) return false;

  display_fd_ = display_connection_fd(*sdl_, window_);
  wake_fd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  input_fd_ = epoll_create1(EPOLL_CLOEXEC);
  if (display_fd_ < 0 || wake_fd_ < 0 || input_fd_ < 0) return false;
  for (int fd : {display_fd_, wake_fd_}) {
    epoll_event watch{};
    watch.events = EPOLLIN;
    watch.data.fd = fd;
    if (epoll_ctl(input_fd_, EPOLL_CTL_ADD, fd, &watch) != 0) return false;
  }
  sdl_->StartTextInput();
  return true;
}

void WindowPresenter::show(const GraphicsAdapter& adapter) {
  if (window_ == nullptr || adapter.mode == VideoMode::text || adapter.pages.empty()) return;
  if (uploaded_ && adapter.generation == uploaded_generation_) return;
  guarded([&] {
    if (!upload(adapter)) return;
    present();
    announce_queued_events();
  });
}

bool WindowPresenter::upload(const GraphicsAdapter& adapter) {
  const PictureSize frame{adapter.width, adapter.height};
  if (texture_ == nullptr || frame != frame_) {
    if (texture_ != nullptr) sdl_->DestroyTexture(texture_);
    texture_ = sdl_->CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   frame.width, frame.height);
    if (texture_ == nullptr) return false;
    sdl_->SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    frame_ = frame;
  }
  // Colour number 0 shows as the background colour.
  std::array<uint32_t, 16> argb;
  for (int colour = 0; colour < 16; ++colour) {
    const Rgb rgb = standard_colours()[colour == 0 ? adapter.background : colour];
    argb[colour] = 0xFF000000u | uint32_t{rgb.red} << 16 | uint32_t{rgb.green} << 8 | rgb.blue;
  }
  void* locked = nullptr;
  int pitch = 0;
  if (sdl_->LockTexture(texture_, nullptr, &locked, &pitch) != 0) return false;
  const uint8_t* source = adapter.visual_pixels();
  for (int y = 0; y < frame.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked) + y * pitch);
    for (int x = 0; x < frame.width; ++x) row[x] = argb[*source++ & 0x0F];
  }
  sdl_->UnlockTexture(texture_);
  uploaded_ = true;
  uploaded_generation_ = adapter.generation;
  return true;
}

void WindowPresenter::present() {
  if (texture_ == nullptr) return;
  int width = 0;
  int height = 0;
  if (sdl_->GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  const PictureRect rect = picture_rect(shown_size(frame_, square_pixels_), {width, height});
  const SDL_Rect destination{rect.x, rect.y, rect.width, rect.height};
  sdl_->SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  sdl_->RenderClear(renderer_);
  sdl_->RenderCopy(renderer_, texture_, nullptr, &destination);
  sdl_->RenderPresent(renderer_);
}

void WindowPresenter::announce_queued_events() {
  sdl_->PumpEvents();
  if (sdl_->HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) {
    eventfd_write(wake_fd_, 1);
  }
}

void WindowPresenter::pump_input(KeyQueue& keys) {
  eventfd_t announced;
  if (wake_fd_ >= 0) eventfd_read(wake_fd_, &announced);  // fails when nothing was announced
  bool closed = false;
  if (window_ != nullptr && !guarded([&] { closed = take_events(keys); })) closed = true;
  if (closed || closed_unseen_) {
    // Closing the window is the key that leaves the picture, so the program
    // goes on to its own end.
    closed_unseen_ = false;
    keys.push_byte(window_close_key());
    close_window();
  }
}

bool WindowPresenter::take_events(KeyQueue& keys) {
  bool redraw = false;
  bool closed = false;
  SDL_Event event;
  sdl_->PumpEvents();
  while (sdl_->PollEvent(&event)) {
    if (event.type == SDL_QUIT) closed = true;
    if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          closed = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESTORED:
          redraw = true;
          break;
        default:
          break;
      }
    }
    if (is_ctrl_c(event)) {
      // Ctrl-C in the window ends the program at once, as in the terminal,
      // whose handler gives the terminal back on the way out.
      std::raise(SIGINT);
      // cppcheck-suppress duplicateBreak ; raise returns where SIGINT is caught or ignored
      continue;
    }
    translator_.translate(event, keys);
    if (auto mouse = window_mouse_event(event, pointer_geometry())) keys.push_mouse(*mouse);
  }
  if (!closed && redraw) present();
  return closed;
}

WindowPointerGeometry WindowPresenter::pointer_geometry() const {
  WindowPointerGeometry geometry{};
  geometry.frame = frame_;
  sdl_->GetWindowSize(window_, &geometry.window.width, &geometry.window.height);
  if (sdl_->GetRendererOutputSize(renderer_, &geometry.output.width, &geometry.output.height) !=
      0) {
    geometry.output = geometry.window;
  }
  geometry.picture = picture_rect(shown_size(frame_, square_pixels_), geometry.output);
  return geometry;
}

void WindowPresenter::close_window() {
  // Out of the set before SDL closes the connection, so input_fd stays
  // quiet rather than reporting a closed descriptor.
  if (display_fd_ >= 0 && input_fd_ >= 0) epoll_ctl(input_fd_, EPOLL_CTL_DEL, display_fd_, nullptr);
  display_fd_ = -1;
  if (video_started_) {
    guarded([&] {
      if (texture_ != nullptr) sdl_->DestroyTexture(texture_);
      if (renderer_ != nullptr) sdl_->DestroyRenderer(renderer_);
      if (window_ != nullptr) sdl_->DestroyWindow(window_);
      sdl_->QuitSubSystem(SDL_INIT_VIDEO);
    });
    closed_unseen_ = false;  // the program has its close key already
  }
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  video_started_ = false;
}

}  // namespace

std::unique_ptr<GraphicsPresenter> open_window_presenter(const GraphicsAdapter& adapter) {
  const bool x11 = setting_is_set("DISPLAY");
  const bool wayland = setting_is_set("WAYLAND_DISPLAY");
  if (!x11 && !wayland) return nullptr;
  if (adapter.width <= 0 || adapter.height <= 0 || display_was_lost()) return nullptr;
  const SdlLibrary* sdl = sdl_library();
  if (sdl == nullptr) return nullptr;
  // Only the display systems the session names are tried, so an unreachable
  // one fails quietly rather than SDL trying others that write to the
  // terminal. SDL_VIDEODRIVER, when set, still wins.
  sdl->SetHint(SDL_HINT_VIDEODRIVER, x11 && wayland ? nullptr : x11 ? "x11" : "wayland");
  auto window = std::make_unique<WindowPresenter>(*sdl);
  if (!window->open(adapter)) return nullptr;  // what was opened is closed again
  return window;
}

}  // namespace platform

#include "session/terminal_presenter.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "ansi/key_decoder.h"
#include "ansi/screen_renderer.h"
#include "display/graphics_presenter.h"
#include "image/headless_png.h"
#include "pictures/terminal_graphics_query.h"
#include "session/graphics_choice.h"
#include "session/multiplexer.h"
#include "session/plain_presenter.h"
#include "session/show_pace.h"
#include "session/window_notice.h"
#include "tty/terminal_mode.h"
#include "tty/terminal_output.h"
#include "tty/terminal_description.h"
#include "tty/terminal_restore.h"
#include "tty/terminal_signals.h"
#include "tty/terminal_size.h"
#include "window/window_presenter.h"

namespace platform {

namespace {

// While the program works, a change is shown kShowIntervalMs after the
// first change not yet shown, and at once when it waits for a key.
// A program may change the screen tens of thousands of times a second, each
// change told: the clock is read at every this many of them, which still
// notices a frame's end within microseconds.
constexpr int kChangesPerClockRead = 64;
constexpr int kDefaultEscDelayMs = 50;
constexpr int kMaxEscDelayMs = 10000;
// How long the terminal may take to answer the graphics query; one that
// answers nothing costs this once per run.
constexpr int kGraphicsQueryLimitMs = 300;

// ESCDELAY, the milliseconds to wait after an Esc for the rest of a sequence,
// as curses programs read it.
int esc_delay_from_setting(const char* value) {
  if (value == nullptr || *value == '\0') return kDefaultEscDelayMs;
  char* end = nullptr;
  long ms = std::strtol(value, &end, 10);
  if (*end != '\0' || ms < 0) return kDefaultEscDelayMs;
  return static_cast<int>(ms > kMaxEscDelayMs ? kMaxEscDelayMs : ms);
}

class TerminalPresenter : public Presenter {
 public:
  TerminalPresenter(int input_fd, int output_fd, Multiplexer multiplexer, TerminalTraits traits,
                    int esc_delay_ms);
  ~TerminalPresenter() override;

  void show(TextScreen& screen) override;
  void screen_changed(TextScreen& screen) override;
  bool follows_changes() const override { return true; }
  void wait_for_key(TextScreen& screen, KeyQueue& keys) override;
  void poll_keys(KeyQueue& keys) override;
  void finish(TextScreen& screen) override;
  bool interactive() const override { return true; }
  // Half blocks can always be drawn.
  bool can_show_graphics() const override { return true; }
  void video_mode_changed(GraphicsAdapter& adapter) override;
  void set_mouse_reporting(bool on) override;

 private:
  void enter_graphics(GraphicsAdapter& adapter);
  void leave_graphics();
  // The picture of the graphics page, instead of the text screen.
  void show_graphics(bool redraw);
  TerminalGraphics terminal_graphics();
  // The descriptors a wait for keys watches: the keyboard, the wake-up of
  // the terminal signals, and the window's input.
  std::vector<pollfd> watched_fds() const;
  void handle_ready(const std::vector<pollfd>& watched, TextScreen& screen, KeyQueue& keys);
  // Reads the bytes that have arrived; the terminal being gone ends the run.
  void read_keys(KeyQueue& keys);
  // A mouse report at the screen's coordinates: the text screen's cells are
  // the terminal's, a picture tells the page pixel it shows under a cell.
  // The window has a pointer of its own, and with no picture nothing is
  // under one.
  std::optional<MouseEvent> placed(MouseEvent report) const;
  // Mouse reports tell pixels while a picture is shown and the terminal can
  // tell them, character cells otherwise.
  void choose_mouse_units();
  // EOF or an error on the terminal: nobody is there any more.
  [[noreturn]] void terminal_gone();

  int input_;
  int output_;
  Multiplexer multiplexer_;
  int esc_delay_ms_;
  // The process's screen; taken here so it outlives the presenter when the
  // program ends by exit().
  TextScreen* screen_;
  TerminalTraits traits_;
  ScreenRenderer renderer_;
  KeyDecoder decoder_;
  TerminalSize size_;
  bool redraw_ = false;
  bool changed_ = false;
  bool finished_ = false;
  long first_change_ms_ = 0;  // of the changes not yet shown
  int changes_unclocked_ = 0;  // told since the clock was last read
  long last_input_ms_ = 0;
  // While a graphics mode is on: the adapter, and where it is shown (a
  // window, a picture in the terminal, or neither when headless).
  GraphicsAdapter* graphics_ = nullptr;
  std::unique_ptr<GraphicsPresenter> window_;
  std::unique_ptr<TerminalPicture> picture_;
  HeadlessPng headless_png_;
  std::optional<TerminalGraphics> terminal_graphics_;  // asked once per run
  CellSize told_cell_;                                 // where the window size has no pixels
  bool pixel_mouse_ = false;                           // the terminal can report pixels
  // The terminal did not answer the graphics query in time; its replies are
  // taken out of the keys when they come late.
  std::optional<GraphicsReplyParser> late_replies_;
  // Shown with the first picture after a window could not be opened; once a
  // run.
  std::string window_notice_;
  bool window_notice_given_ = false;
};

TerminalPresenter::TerminalPresenter(int input_fd, int output_fd, Multiplexer multiplexer,
                                     TerminalTraits traits, int esc_delay_ms)
    : input_(input_fd),
      output_(output_fd),
      multiplexer_(multiplexer),
      esc_delay_ms_(esc_delay_ms),
      screen_(&text_screen()),
      traits_(traits),
      renderer_(traits),
      size_(terminal_size_of(output_fd)) {
  std::fflush(stdout);  // anything printed before belongs before the screen
  install_terminal_signals();
  TerminalSignalsHeld held;
  enter_raw_mode();
  terminal_taken(output_);
  write_batch(output_, renderer_.alt_keys_as_escape(), renderer_.restore_sequence());
  decoder_.set_mouse_placement([this](const MouseEvent& report) { return placed(report); });
}

TerminalPresenter::~TerminalPresenter() {
  if (!finished_) TerminalPresenter::finish(*screen_);
}

void TerminalPresenter::show(TextScreen& screen) {
  TerminalEvents events = take_terminal_events();
  if (events.resized) size_ = terminal_size_of(output_);
  if (events.resized || events.resumed) redraw_ = true;
  if (events.resized) choose_mouse_units();  // the size may tell the cells' pixels now
  // A stop gave the terminal back, modes and all.
  if (events.resumed) write_batch(output_, renderer_.modes_again(), renderer_.restore_sequence());
  if (graphics_ != nullptr) {
    show_graphics(redraw_);
    redraw_ = false;
    changed_ = false;
    return;
  }
  std::string out;
  if (screen.full_screen && !renderer_.taken_over()) {
    out = renderer_.take_over(size_);
  } else if (redraw_) {
    out = renderer_.redraw(size_);
  }
  redraw_ = false;
  out += renderer_.frame(screen);
  if (!out.empty()) write_batch(output_, out, renderer_.restore_sequence());
  changed_ = false;
}

// The first change after a wait is the first of the few drawing calls of a
// key: shown at once, the picture would be half drawn.
void TerminalPresenter::screen_changed(TextScreen& screen) {
  if (!changed_) {
    changed_ = true;
    first_change_ms_ = now_ms();
    changes_unclocked_ = 0;
    return;
  }
  if (++changes_unclocked_ < kChangesPerClockRead) return;
  changes_unclocked_ = 0;
  if (now_ms() - first_change_ms_ >= kShowIntervalMs) show(screen);
}

std::vector<pollfd> TerminalPresenter::watched_fds() const {
  std::vector<pollfd> watched{{input_, POLLIN, 0}};
  if (terminal_events_fd() >= 0) watched.push_back({terminal_events_fd(), POLLIN, 0});
  if (window_ && window_->input_fd() >= 0) watched.push_back({window_->input_fd(), POLLIN, 0});
  return watched;
}

void TerminalPresenter::handle_ready(const std::vector<pollfd>& watched, TextScreen& screen,
                                     KeyQueue& keys) {
  for (const pollfd& fd : watched) {
    if (fd.revents == 0) continue;
    if (fd.fd == input_) {
      read_keys(keys);
    } else if (fd.fd == terminal_events_fd()) {
      show(screen);
    } else if (window_) {
      window_->pump_input(keys);
    }
  }
}

void TerminalPresenter::wait_for_key(TextScreen& screen, KeyQueue& keys) {
  show(screen);
  // The window may have queued its events before its descriptor was watched.
  if (window_) window_->pump_input(keys);
  while (keys.empty() && !keys.has_mouse()) {
    std::vector<pollfd> watched = watched_fds();
    int timeout = decoder_.pending() ? esc_delay_ms_ : -1;
    int ready = poll(watched.data(), watched.size(), timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      terminal_gone();
    }
    if (ready == 0) {
      decoder_.flush_pending(keys);  // nothing followed the Esc in time
      continue;
    }
    handle_ready(watched, screen, keys);
  }
}

void TerminalPresenter::poll_keys(KeyQueue& keys) {
  // A program that polls in a loop shows its changes all the same.
  if (changed_ && now_ms() - first_change_ms_ >= kShowIntervalMs) show(*screen_);
  if (window_) window_->pump_input(keys);
  std::vector<pollfd> watched = watched_fds();
  if (poll(watched.data(), watched.size(), 0) > 0) handle_ready(watched, *screen_, keys);
  if (decoder_.pending() && now_ms() - last_input_ms_ >= esc_delay_ms_)
    decoder_.flush_pending(keys);
}

void TerminalPresenter::read_keys(KeyQueue& keys) {
  uint8_t bytes[256];
  ssize_t count = read(input_, bytes, sizeof bytes);
  if (count > 0) {
    if (late_replies_) {
      late_replies_->feed(bytes, static_cast<size_t>(count));
      late_replies_->give_up();  // a lone Esc is not held back for a reply
      std::string typed = late_replies_->take_typed();
      decoder_.feed(reinterpret_cast<const uint8_t*>(typed.data()), typed.size(), keys);
      if (late_replies_->answered()) late_replies_.reset();
    } else {
      decoder_.feed(bytes, static_cast<size_t>(count), keys);
    }
    last_input_ms_ = now_ms();
    return;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  terminal_gone();
}

std::optional<MouseEvent> TerminalPresenter::placed(MouseEvent report) const {
  if (graphics_ == nullptr) return report;
  if (!picture_) return std::nullopt;
  // A cell stands for the middle of its upper half, where a half block's
  // upper pixel is; a pixel (counted from 1, as cells are) for itself.
  double column = report.x - 0.5;
  double row = report.y - 0.75;
  const CellSize cell = cell_size_of(with_cell_size(size_, told_cell_));
  if (renderer_.mouse_pixels() && cell.known()) {
    column = (report.x - 0.5) / cell.width;
    row = (report.y - 0.5) / cell.height;
  }
  std::optional<PagePoint> point = picture_->page_point(column, row);
  if (!point) return std::nullopt;
  report.x = point->x;
  report.y = point->y;
  return report;
}

void TerminalPresenter::terminal_gone() {
  finish(*screen_);
  std::exit(1);
}

void TerminalPresenter::set_mouse_reporting(bool on) {
  if (finished_) return;
  std::string out = renderer_.mouse_reporting(on);
  if (!out.empty()) write_batch(output_, out, renderer_.restore_sequence());
  choose_mouse_units();
}

void TerminalPresenter::choose_mouse_units() {
  const bool pixels = renderer_.mouse_reporting() && picture_ && pixel_mouse_ &&
                      cell_size_of(with_cell_size(size_, told_cell_)).known();
  std::string out = renderer_.mouse_pixels(pixels);
  if (!out.empty()) write_batch(output_, out, renderer_.restore_sequence());
}

void TerminalPresenter::video_mode_changed(GraphicsAdapter& adapter) {
  if (adapter.mode == VideoMode::text) {
    if (graphics_ != nullptr) leave_graphics();
  } else if (graphics_ == nullptr) {
    enter_graphics(adapter);
  }
}

TerminalGraphics TerminalPresenter::terminal_graphics() {
  // A multiplexer would show the query's answer, or the query itself, as text.
  if (multiplexer_ != Multiplexer::none) terminal_graphics_ = TerminalGraphics::half_blocks;
  if (!terminal_graphics_) {
    GraphicsQueryResult result =
        query_terminal_graphics(input_, output_, renderer_.restore_sequence(),
                                kGraphicsQueryLimitMs, decoder_, key_queue());
    terminal_graphics_ = result.graphics;
    told_cell_ = result.cell;
    pixel_mouse_ = result.pixel_mouse;
    if (result.unanswered) late_replies_.emplace();
  }
  return *terminal_graphics_;
}

void TerminalPresenter::enter_graphics(GraphicsAdapter& adapter) {
  show(*screen_);  // what was written before the switch is seen, as on a PC
  GraphicsChoice choice = graphics_choice();
  if (choice == GraphicsChoice::automatic || choice == GraphicsChoice::window) {
    window_ = open_window_presenter(adapter);
  }
  if (!window_ && choice != GraphicsChoice::headless) {
    if (choice != GraphicsChoice::terminal && !window_notice_given_) {
      window_notice_ =
          window_unreachable_notice(std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
      window_notice_given_ = !window_notice_.empty();
    }
    ColourDepth depth =
        multiplexer_ == Multiplexer::screen
            ? ColourDepth::ansi16
            : colour_depth_from_settings(std::getenv("COLORTERM"), std::getenv("QZ_PALETTE"));
    picture_ = make_terminal_picture(terminal_graphics(), depth, traits_.background_erase);
    // Before its first frame, what clears the picture away is what takes any
    // image of its kind off the terminal: kept ready for a sudden end.
    renderer_.set_picture_removal(picture_->clear());
    // The picture is drawn by position, as a full screen is.
    if (!renderer_.taken_over()) {
      write_batch(output_, renderer_.take_over(size_), renderer_.restore_sequence());
    }
  }
  graphics_ = &adapter;
  choose_mouse_units();
}

void TerminalPresenter::leave_graphics() {
  std::string out;
  if (picture_) {
    out = picture_->clear();
    // Erased and drawn again in full: the text screen is back as it was.
    out += renderer_.redraw(size_);
  }
  picture_.reset();
  renderer_.set_picture_removal({});
  window_.reset();
  graphics_ = nullptr;
  out += renderer_.mouse_pixels(false);
  if (!out.empty()) write_batch(output_, out, renderer_.restore_sequence());
  show(*screen_);
}

void TerminalPresenter::show_graphics(bool redraw) {
  if (window_) {
    window_->show(*graphics_);
    return;
  }
  if (!picture_) {
    headless_png_.show(*graphics_);
    return;
  }
  std::vector<PixelBox> drawn = graphics_->take_visual_damage();
  std::string out = redraw ? picture_->clear() : std::string();
  out += picture_->frame(*graphics_, drawn, with_cell_size(size_, told_cell_));
  if (!out.empty() && !window_notice_.empty()) {
    out += notice_in_last_row(window_notice_, size_);
    window_notice_.clear();
  }
  if (!out.empty()) write_batch(output_, out, renderer_.restore_sequence());
}

void TerminalPresenter::finish(TextScreen& screen) {
  if (finished_) return;
  if (graphics_ != nullptr) leave_graphics();
  finished_ = true;
  TerminalEvents events = take_terminal_events();
  if (events.resized) size_ = terminal_size_of(output_);
  std::string out;
  if (screen.full_screen && !renderer_.taken_over()) {
    out = renderer_.take_over(size_);
  } else if (events.resized || events.resumed) {
    out = renderer_.redraw(size_);
  }
  out += renderer_.finish(screen);
  {
    TerminalSignalsHeld held;
    write_all(output_, out.data(), out.size());
    restore_terminal_mode();
    discard_unread_input();
    terminal_released();
    // Removed while still held: a signal that came meanwhile now takes its
    // usual course on a terminal that is already given back.
    remove_terminal_signals();
  }
}

}  // namespace

std::unique_ptr<Presenter> make_terminal_presenter() {
  // Never an escape sequence where no terminal shows it, and never a raw
  // mode on an input that is no terminal.
  if (!isatty(STDOUT_FILENO) || !save_terminal_mode(STDIN_FILENO)) {
    return std::make_unique<PlainPresenter>(stdout);
  }
  Multiplexer multiplexer = multiplexer_of_session();
  TerminalDescription description = terminal_description(std::getenv("TERM"));
  // GNU screen passes no 24-bit colour on, whatever the terminal outside has.
  const char* colorterm = multiplexer == Multiplexer::screen ? nullptr : std::getenv("COLORTERM");
  TerminalTraits traits{
      palette_from_settings(std::getenv("QZ_PALETTE"), colorterm, description.colours),
      description.background_erase, multiplexer == Multiplexer::screen};
  return std::make_unique<TerminalPresenter>(STDIN_FILENO, STDOUT_FILENO, multiplexer, traits,
                                             esc_delay_from_setting(std::getenv("ESCDELAY")));
}

}  // namespace platform

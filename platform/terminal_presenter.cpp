#include "terminal_presenter.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "key_decoder.h"
#include "plain_presenter.h"
#include "screen_renderer.h"
#include "terminal_mode.h"
#include "terminal_output.h"
#include "terminal_restore.h"
#include "terminal_signals.h"
#include "terminal_size.h"

namespace platform {

namespace {

// While the program works, the screen is shown at most this often (about 60
// times a second): progress stays visible, and a fast run writes little.
constexpr long kShowIntervalMs = 16;
constexpr int kDefaultEscDelayMs = 50;
constexpr int kMaxEscDelayMs = 10000;

// Milliseconds of a clock that is cheap to read; only differences count.
long now_ms() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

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
  TerminalPresenter(int input_fd, int output_fd, Palette palette, int esc_delay_ms);
  ~TerminalPresenter() override;

  void show(TextScreen& screen) override;
  void screen_changed(TextScreen& screen) override;
  void wait_for_key(TextScreen& screen, KeyQueue& keys) override;
  void poll_keys(KeyQueue& keys) override;
  void finish(TextScreen& screen) override;
  bool interactive() const override { return true; }

 private:
  // Reads the bytes that have arrived; the terminal being gone ends the run.
  void read_keys(KeyQueue& keys);
  // EOF or an error on the terminal: nobody is there any more.
  [[noreturn]] void terminal_gone();

  int input_;
  int output_;
  int esc_delay_ms_;
  // The process's screen; taken here so it outlives the presenter when the
  // program ends by exit().
  TextScreen* screen_;
  ScreenRenderer renderer_;
  KeyDecoder decoder_;
  TerminalSize size_;
  bool redraw_ = false;
  bool changed_ = false;
  bool finished_ = false;
  long last_show_ms_ = 0;
  long last_input_ms_ = 0;
};

TerminalPresenter::TerminalPresenter(int input_fd, int output_fd, Palette palette, int esc_delay_ms)
    : input_(input_fd),
      output_(output_fd),
      esc_delay_ms_(esc_delay_ms),
      screen_(&text_screen()),
      renderer_(palette),
      size_(terminal_size_of(output_fd)) {
  std::fflush(stdout);  // anything printed before belongs before the screen
  install_terminal_signals();
  TerminalSignalsHeld held;
  enter_raw_mode();
  terminal_taken(output_);
  set_restore_sequence(renderer_.restore_sequence());
}

TerminalPresenter::~TerminalPresenter() {
  if (!finished_) finish(*screen_);
}

void TerminalPresenter::show(TextScreen& screen) {
  TerminalEvents events = take_terminal_events();
  if (events.resized) size_ = terminal_size_of(output_);
  if (events.resized || events.resumed) redraw_ = true;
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
  last_show_ms_ = now_ms();
}

void TerminalPresenter::screen_changed(TextScreen& screen) {
  changed_ = true;
  if (now_ms() - last_show_ms_ >= kShowIntervalMs) show(screen);
}

void TerminalPresenter::wait_for_key(TextScreen& screen, KeyQueue& keys) {
  show(screen);
  while (keys.empty()) {
    pollfd watched[2] = {{input_, POLLIN, 0}, {terminal_events_fd(), POLLIN, 0}};
    int count = terminal_events_fd() >= 0 ? 2 : 1;
    int timeout = decoder_.pending() ? esc_delay_ms_ : -1;
    int ready = poll(watched, count, timeout);
    if (ready < 0) {
      if (errno == EINTR) continue;
      terminal_gone();
    }
    if (ready == 0) {
      decoder_.flush_pending(keys);  // nothing followed the Esc in time
      continue;
    }
    if (count == 2 && watched[1].revents != 0) show(screen);
    if (watched[0].revents != 0) read_keys(keys);
  }
}

void TerminalPresenter::poll_keys(KeyQueue& keys) {
  // A program that polls in a loop shows its changes all the same.
  if (changed_ && now_ms() - last_show_ms_ >= kShowIntervalMs) show(*screen_);
  pollfd watched[2] = {{input_, POLLIN, 0}, {terminal_events_fd(), POLLIN, 0}};
  int count = terminal_events_fd() >= 0 ? 2 : 1;
  if (poll(watched, count, 0) > 0) {
    if (count == 2 && watched[1].revents != 0) show(*screen_);
    if (watched[0].revents != 0) read_keys(keys);
  }
  if (decoder_.pending() && now_ms() - last_input_ms_ >= esc_delay_ms_)
    decoder_.flush_pending(keys);
}

void TerminalPresenter::read_keys(KeyQueue& keys) {
  uint8_t bytes[256];
  ssize_t count = read(input_, bytes, sizeof bytes);
  if (count > 0) {
    decoder_.feed(bytes, static_cast<size_t>(count), keys);
    last_input_ms_ = now_ms();
    return;
  }
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  terminal_gone();
}

void TerminalPresenter::terminal_gone() {
  finish(*screen_);
  std::exit(1);
}

void TerminalPresenter::finish(TextScreen& screen) {
  if (finished_) return;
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
  // Never an escape sequence where no terminal shows it.
  if (!isatty(STDOUT_FILENO) || !save_terminal_mode(STDIN_FILENO)) {
    return std::make_unique<PlainPresenter>(stdout);
  }
  return std::make_unique<TerminalPresenter>(STDIN_FILENO, STDOUT_FILENO,
                                             palette_from_setting(std::getenv("QZ_PALETTE")),
                                             esc_delay_from_setting(std::getenv("ESCDELAY")));
}

}  // namespace platform

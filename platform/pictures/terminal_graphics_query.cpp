#include "pictures/terminal_graphics_query.h"

#include <poll.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "tty/terminal_output.h"

namespace platform {

namespace {

long now_ms() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// "1;2;4;22": true when a parameter after the first (the terminal's class)
// is 4, the sixel attribute.
bool lists_sixel(const std::string& parameters) {
  size_t at = parameters.find(';');
  while (at != std::string::npos) {
    size_t next = parameters.find(';', at + 1);
    if (parameters.substr(at + 1, next - at - 1) == "4") return true;
    at = next;
  }
  return false;
}

}  // namespace

std::string terminal_graphics_query() {
  return "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[16t\x1b[?1016$p\x1b[c";
}

void GraphicsReplyParser::sequence_ended() {
  // ESC [ ? ... c is the DA1 reply; ESC _ G ... ESC \ a kitty reply;
  // ESC [ 6 ; height ; width t the cell size; ESC [ ? 1016 ; state $ y the
  // state of pixel mouse reports, 1 to 4 where the terminal knows them (0
  // where it does not).
  bool da1 =
      sequence_.size() >= 4 && sequence_.compare(0, 3, "\x1b[?") == 0 && sequence_.back() == 'c';
  bool kitty = sequence_.compare(0, 3, "\x1b_G") == 0;
  CellSize cell;
  bool cell_size =
      std::sscanf(sequence_.c_str(), "\x1b[6;%d;%dt", &cell.height, &cell.width) == 2 &&
      sequence_.back() == 't';
  int mode_state = 0;
  char dollar = 0;
  char final = 0;
  bool pixel_mode =
      std::sscanf(sequence_.c_str(), "\x1b[?1016;%d%c%c", &mode_state, &dollar, &final) == 3 &&
      dollar == '$' && final == 'y';
  if (cell_size) {
    cell_ = cell;
  } else if (pixel_mode) {
    pixel_mouse_ = mode_state >= 1 && mode_state <= 4;
  } else if (da1) {
    sixel_ = lists_sixel(sequence_.substr(3, sequence_.size() - 4));
    answered_ = true;
  } else if (kitty) {
    kitty_ = kitty_ || sequence_.find(";OK\x1b\\") != std::string::npos;
  } else {
    typed_ += sequence_;
  }
  sequence_.clear();
  state_ = State::text;
}

void GraphicsReplyParser::feed(const uint8_t* bytes, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    char byte = static_cast<char>(bytes[i]);
    if (answered_) {
      typed_ += byte;
      continue;
    }
    switch (state_) {
      case State::text:
        if (byte == '\x1b') {
          sequence_ = byte;
          state_ = State::escape;
        } else {
          typed_ += byte;
        }
        break;
      case State::escape:
        sequence_ += byte;
        if (byte == '[') {
          state_ = State::csi;
        } else if (byte == '_') {
          state_ = State::apc;
        } else {
          sequence_ended();  // Alt with a key, or Esc and then a key
        }
        break;
      case State::csi:
        sequence_ += byte;
        if (byte >= 0x40 && byte <= 0x7e) sequence_ended();
        break;
      case State::apc:
        sequence_ += byte;
        if (byte == '\x1b') state_ = State::apc_escape;
        break;
      case State::apc_escape:
        sequence_ += byte;
        if (byte == '\\') {
          sequence_ended();
        } else if (byte != '\x1b') {
          state_ = State::apc;
        }
        break;
    }
  }
}

void GraphicsReplyParser::give_up() {
  typed_ += sequence_;
  sequence_.clear();
  state_ = State::text;
}

TerminalGraphics GraphicsReplyParser::choice() const {
  if (kitty_) return TerminalGraphics::kitty;
  if (sixel_) return TerminalGraphics::sixel;
  return TerminalGraphics::half_blocks;
}

std::string GraphicsReplyParser::take_typed() {
  std::string typed;
  typed.swap(typed_);
  return typed;
}

GraphicsQueryResult query_terminal_graphics(int in, int out, const std::string& restore_sequence,
                                            int limit_ms, KeyDecoder& decoder, KeyQueue& keys) {
  write_batch(out, terminal_graphics_query(), restore_sequence);
  GraphicsReplyParser parser;
  long deadline = now_ms() + limit_ms;
  while (!parser.answered()) {
    long left = deadline - now_ms();
    if (left <= 0) break;
    pollfd watched{in, POLLIN, 0};
    int ready = poll(&watched, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    uint8_t bytes[256];
    ssize_t count = read(in, bytes, sizeof bytes);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (count <= 0) break;  // the terminal is gone; the next read of keys says so
    parser.feed(bytes, static_cast<size_t>(count));
  }
  if (!parser.answered()) parser.give_up();
  std::string typed = parser.take_typed();
  decoder.feed(reinterpret_cast<const uint8_t*>(typed.data()), typed.size(), keys);
  return {parser.choice(), parser.cell(), parser.pixel_mouse(), !parser.answered()};
}

}  // namespace platform

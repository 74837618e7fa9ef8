// Asking the terminal how it can draw graphics: one batch of queries ended
// by a primary device attributes request (DA1), which every terminal of the
// VT100 family answers, and the replies read within a hard time limit, so a
// terminal that answers nothing never hangs the program.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ansi/key_decoder.h"
#include "pictures/terminal_picture.h"
#include "tty/terminal_size.h"

namespace platform {

// The kitty graphics query for a one-pixel image, the request for the
// cell size in pixels (for terminals whose window size has none), the
// question whether mouse reports can tell pixels (DECRQM for mode 1016),
// then DA1.
std::string terminal_graphics_query();

// Picks the replies out of the bytes the terminal sends; whatever is not a
// reply (keys typed meanwhile) is kept, in order, for the key decoder.
class GraphicsReplyParser {
 public:
  void feed(const uint8_t* bytes, size_t count);
  // The time is up: a sequence begun but not ended is typed bytes after all.
  void give_up();
  // True once the DA1 reply came: every reply is in.
  bool answered() const { return answered_; }
  // kitty when its query was answered OK, sixel when DA1 lists attribute 4,
  // half blocks otherwise.
  TerminalGraphics choice() const;
  // The cell size the terminal reported; 0 x 0 when it did not.
  CellSize cell() const { return cell_; }
  // True when the terminal knows mouse reports in pixels.
  bool pixel_mouse() const { return pixel_mouse_; }
  std::string take_typed();

 private:
  void sequence_ended();

  enum class State { text, escape, csi, apc, apc_escape };
  State state_ = State::text;
  std::string sequence_;
  std::string typed_;
  bool answered_ = false;
  bool kitty_ = false;
  bool sixel_ = false;
  bool pixel_mouse_ = false;
  CellSize cell_;
};

struct GraphicsQueryResult {
  TerminalGraphics graphics = TerminalGraphics::half_blocks;
  CellSize cell;
  bool pixel_mouse = false;
  // No DA1 reply in time: the replies may still come and must not be taken
  // for keys.
  bool unanswered = false;
};

// Writes the query to out (restore_sequence as for every batch), reads the
// replies from in for at most limit_ms, and feeds the bytes typed meanwhile
// to the decoder. Without a DA1 reply in time the terminal gets half blocks.
GraphicsQueryResult query_terminal_graphics(int in, int out, const std::string& restore_sequence,
                                            int limit_ms, KeyDecoder& decoder, KeyQueue& keys);

}  // namespace platform

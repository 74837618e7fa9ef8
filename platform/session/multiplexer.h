// The terminal multiplexer between the program and the terminal, if any.
// tmux takes the kitty graphics query for a pane title, and GNU screen turns
// 256-colour and 24-bit colours into others: inside either, pictures are
// drawn in half blocks without asking the terminal, and inside screen in the
// 16 ANSI colours, which it passes on as they are.
#pragma once

namespace platform {

enum class Multiplexer { none, tmux, screen };

// From the variables tmux and screen set (TMUX, STY) and from TERM, the one
// that crosses ssh: "tmux..." is tmux, "screen..." is taken for GNU screen
// (tmux too may name itself so; screen's limits are the safer guess).
Multiplexer multiplexer_from(const char* tmux, const char* sty, const char* term);
// The same from this process's environment.
Multiplexer multiplexer_of_session();

}  // namespace platform

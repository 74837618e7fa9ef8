// The editors' keys as a terminal sees them: the real VGA tile editor of
// `qzmapgen V L E` and the real big map editor of qzedit, run on the headless
// display with arrow keys, a terminal picture brought up to date at every
// wait for a key as the terminal presenter does. Each benchmark iteration is
// one key, from the key to its finished frame; the first, whole picture is
// not timed.
#pragma once

#include <benchmark/benchmark.h>

#include "pc/graphics_adapter.h"
#include "pictures/terminal_picture.h"
#include "tty/terminal_size.h"

namespace bench_support {

// Terminals of cells of 8 x 16 pixels: 100 x 40 cells, where the VGA
// editor's picture fits at its own pixels (benchmark argument 1), and
// 200 x 80, where it fits twice as large (argument 2).
platform::TerminalSize terminal_for(int argument);

// Reports the counters "bytes_per_key" and "first_frame_bytes".
void run_vga_editor_keys(benchmark::State& state, platform::TerminalPicture& picture,
                         platform::TerminalSize size);
void run_map_editor_keys(benchmark::State& state, platform::TerminalPicture& picture,
                         platform::TerminalSize size);

// The VGA tile editor's page at its first wait for a key.
platform::GraphicsAdapter vga_editor_page();

}  // namespace bench_support

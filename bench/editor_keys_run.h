// The editors' keys as a terminal sees them: the real VGA tile editor of
// `qzmapgen V L E` and the real big map editor of qzedit, run on the headless
// display, a terminal picture brought up to date at every wait for a key as
// the terminal presenter does. The keys are arrows that walk the cursor right
// and back along a row, or F1, which flips qzedit between its map page and
// its help page. In a benchmark each iteration is one key, from the key to
// its finished frame; the first, whole picture is not timed.
#pragma once

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <functional>

#include "pc/graphics_adapter.h"
#include "pictures/terminal_picture.h"
#include "tty/terminal_size.h"

namespace bench_support {

// Terminals of cells of 8 x 16 pixels: 100 x 40 cells, where the VGA
// editor's picture fits at its own pixels (benchmark argument 1), and
// 200 x 80, where it fits twice as large (argument 2).
platform::TerminalSize terminal_for(int argument);

enum class EditorKey { arrow, page_flip };

// What a run of keys sent to the terminal.
struct KeysSent {
  size_t first_frame_bytes = 0;
  size_t key_bytes = 0;  // all frames after the first
  long keys = 0;
  uint64_t hash = 14695981039346656037u;  // FNV-1a of every byte, to compare runs
};

// Runs the editor until another_key() says no more: it is asked at every
// wait for a key after the first frame. The page flip is a key of the big
// map editor only.
KeysSent run_vga_editor(platform::TerminalPicture& picture, platform::TerminalSize size,
                        const std::function<bool()>& another_key);
KeysSent run_map_editor(platform::TerminalPicture& picture, platform::TerminalSize size,
                        EditorKey key, const std::function<bool()>& another_key);

// The same as benchmarks; they report the counters "bytes_per_key" and
// "first_frame_bytes".
void run_vga_editor_keys(benchmark::State& state, platform::TerminalPicture& picture,
                         platform::TerminalSize size);
void run_map_editor_keys(benchmark::State& state, platform::TerminalPicture& picture,
                         platform::TerminalSize size, EditorKey key = EditorKey::arrow);

// The VGA tile editor's page at its first wait for a key.
platform::GraphicsAdapter vga_editor_page();

}  // namespace bench_support

// A number of keys in one of the editors with one kind of terminal picture,
// for counting instructions from outside (bench/callgrind_keys.sh): a run
// of N keys less a run of none is the cost of N keys. Prints the bytes the
// terminal got.
//   editor_keys_count kitty|sixel|half_blocks vga|map arrow|page_flip KEYS
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "editor_keys_run.h"
#include "pictures/terminal_picture.h"

namespace {

int usage() {
  std::fputs("usage: editor_keys_count kitty|sixel|half_blocks vga|map arrow|page_flip KEYS\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return usage();
  const std::string method = argv[1];
  const std::string editor = argv[2];
  const std::string key = argv[3];
  const long keys = std::strtol(argv[4], nullptr, 10);
  platform::TerminalGraphics kind = platform::TerminalGraphics::half_blocks;
  if (method == "kitty") {
    kind = platform::TerminalGraphics::kitty;
  } else if (method == "sixel") {
    kind = platform::TerminalGraphics::sixel;
  } else if (method != "half_blocks") {
    return usage();
  }
  if ((editor != "vga" && editor != "map") || (key != "arrow" && key != "page_flip") ||
      (editor == "vga" && key != "arrow") || keys < 0) {
    return usage();
  }
  std::unique_ptr<platform::TerminalPicture> picture =
      platform::make_terminal_picture(kind, platform::ColourDepth::indexed256);
  long left = keys;
  auto another_key = [&left] { return left-- > 0; };
  const platform::TerminalSize size = bench_support::terminal_for(1);
  const bench_support::KeysSent sent =
      editor == "vga" ? bench_support::run_vga_editor(*picture, size, another_key)
                      : bench_support::run_map_editor(*picture, size,
                                                      key == "arrow"
                                                          ? bench_support::EditorKey::arrow
                                                          : bench_support::EditorKey::page_flip,
                                                      another_key);
  std::printf("first frame %zu bytes, %ld keys %zu bytes, hash %016llx\n", sent.first_frame_bytes,
              sent.keys, sent.key_bytes, static_cast<unsigned long long>(sent.hash));
  return 0;
}

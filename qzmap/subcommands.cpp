#include "qzmap/subcommands.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "ansi/sgr_colors.h"
#include "qzmap/ans_screen.h"
#include "qzmap/failures.h"
#include "qzmap/map_diff.h"
#include "qzmap/map_input.h"
#include "qzmap/map_picture.h"
#include "qzmap/map_stats.h"
#include "qzmap/output_file.h"
#include "qzmap/plain_text_map.h"
#include "qzmap/png_bytes.h"
#include "qzmap/printable.h"
#include "qzmap/stats_report.h"
#include "qzmap/terminal_map.h"
#include "tty/terminal_description.h"
#include "tty/terminal_output.h"
#include "tty/terminal_signals.h"
#include "tty/terminal_size.h"

namespace qzmap {

namespace {

constexpr int kDiffScale = 3;

// A short file is a valid map, but the sysop should know that part of it is
// unset.
grid::TerrainGrid read_map_telling(const std::string& path) {
  LoadedMap map = read_map(path);
  if (map.bytes < grid::kMapCells)
    std::fprintf(stderr, "qzmap: %s holds %zu of %d cells; the rest are unset\n",
                 printable(path).c_str(), map.bytes, grid::kMapCells);
  return map.grid;
}

std::optional<std::string> output_path(const Arguments& arguments) {
  if (arguments.files.size() < 2) return std::nullopt;
  return arguments.files[1];
}

std::string today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char date[16];
  std::strftime(date, sizeof date, "%Y%m%d", &local);
  return date;
}

platform::Palette palette() {
  return platform::palette_from_settings(
      std::getenv("QZ_PALETTE"), std::getenv("COLORTERM"),
      platform::terminal_description(std::getenv("TERM")).colours);
}

// The whole picture in one write with the terminal signals held, so that
// Ctrl-C cannot leave the terminal inside a colour.
void write_to_terminal(const std::string& text) {
  platform::TerminalSignalsHeld held;
  if (!platform::write_all(STDOUT_FILENO, text.data(), text.size()))
    throw Failure("cannot write to the terminal");
}

}  // namespace

void run_png(const Arguments& arguments) {
  const grid::TerrainGrid map = read_map_telling(arguments.files[0]);
  write_output(output_path(arguments), png_bytes(map_picture(map, arguments.scale)),
               "a PNG picture");
}

void run_ans(const Arguments& arguments) {
  const grid::TerrainGrid map = read_map_telling(arguments.files[0]);
  const std::string title = std::filesystem::path(arguments.files[0]).filename().string();
  write_output(output_path(arguments), ans_screen(map, arguments.width, title, today()),
               "an ANSI screen");
}

void run_show(const Arguments& arguments) {
  const grid::TerrainGrid map = read_map_telling(arguments.files[0]);
  if (!isatty(STDOUT_FILENO)) return write_standard_output(plain_text_map(map));
  const int columns = platform::terminal_size_of(STDOUT_FILENO).columns;
  write_to_terminal(terminal_map(map, columns, palette()) + terminal_legend(columns, palette()));
}

void run_stats(const Arguments& arguments) {
  const MapStats stats = map_stats(read_map_telling(arguments.files[0]));
  write_standard_output(arguments.json ? stats_json(stats) : stats_text(stats));
}

void run_diff(const Arguments& arguments) {
  const grid::TerrainGrid before = read_map_telling(arguments.files[0]);
  const grid::TerrainGrid after = read_map_telling(arguments.files[1]);
  const MapDiff diff = map_diff(before, after);
  if (arguments.diff_picture) {
    platform::PcColourImage picture = map_picture(after, kDiffScale);
    mark_cells(picture, diff.cells, kDiffScale);
    write_output_file(*arguments.diff_picture, png_bytes(picture));
  }
  write_standard_output(diff_text(diff));
}

}  // namespace qzmap

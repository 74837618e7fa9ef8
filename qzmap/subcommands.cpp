#include "qzmap/subcommands.h"

#include <unistd.h>

#include <algorithm>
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
#include "qzmap/show_settings.h"
#include "qzmap/shrunk_map.h"
#include "qzmap/stats_report.h"
#include "qzmap/terminal_map.h"
#include "qzmap/tiled_export.h"
#include "qzmap/tiled_import.h"
#include "tty/terminal_description.h"
#include "tty/terminal_output.h"
#include "tty/terminal_signals.h"
#include "tty/terminal_size.h"

namespace qzmap {

namespace {

constexpr int kDiffScale = 3;
constexpr char kAuthor[] = "qzmap";
constexpr size_t kMostTiledMapBytes = size_t{64} << 20;
constexpr char kTilesetPictureEnd[] = "-terrains.png";
// More columns or lines than any map needs: show writes to a pipe whole.
constexpr int kNoLimit = 1 << 20;

// A short file is a valid map, but the sysop should know that part of it is
// unset.
grid::TerrainGrid read_map_telling(const std::string& name) {
  LoadedMap map = read_map(name);
  if (map.bytes < grid::kMapCells)
    std::fprintf(stderr, "qzmap: %s holds %zu of %d cells; the rest are unset\n",
                 input_name(name).c_str(), map.bytes, grid::kMapCells);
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

// The smallest square side at which the map fits the columns and the lines,
// with squares_a_line squares above each other in a line.
int fitting_side(int columns, int lines, int squares_a_line) {
  const int limited_lines = std::min(lines, grid::kMapRows);
  return std::max(side_for_columns(columns), side_for_columns(squares_a_line * limited_lines));
}

}  // namespace

void run_png(const Arguments& arguments) {
  const grid::TerrainGrid map = read_map_telling(arguments.files[0]);
  write_output(output_path(arguments), png_bytes(map_picture(map, arguments.scale)),
               "a PNG picture");
}

void run_ans(const Arguments& arguments) {
  const std::string& input = arguments.files[0];
  const grid::TerrainGrid map = read_map_telling(input);
  SauceFields sauce;
  sauce.title = arguments.title.value_or(
      input == kStandardStream ? "" : std::filesystem::path(input).filename().string());
  sauce.author = arguments.author.value_or(kAuthor);
  sauce.group = arguments.group.value_or("");
  sauce.date = today();
  write_output(output_path(arguments), ans_screen(map, arguments.width, arguments.rows, sauce),
               "an ANSI screen");
}

void run_show(const Arguments& arguments) {
  const grid::TerrainGrid map = read_map_telling(arguments.files[0]);
  const bool terminal = isatty(STDOUT_FILENO) != 0;
  const bool utf8 = locale_has_utf8();
  int columns = kNoLimit;
  int lines = kNoLimit;
  if (terminal) {
    const platform::TerminalSize size = platform::terminal_size_of(STDOUT_FILENO);
    columns = size.columns;
    lines = size.rows - 1;  // the shell's prompt comes below
  }
  columns = arguments.show_columns.value_or(columns);
  lines = arguments.show_lines.value_or(lines);
  const int map_lines = std::max(lines - 1, 1);  // the legend takes one

  if (!terminal || !colours_wanted()) {
    const std::string text =
        plain_text_map(map, fitting_side(columns, map_lines, 1), utf8, columns);
    return terminal ? write_to_terminal(text) : write_standard_output(text);
  }
  // A half block shows two squares, one above the other.
  const int squares_a_line = utf8 ? 2 : 1;
  write_to_terminal(
      terminal_map(map, fitting_side(columns, map_lines, squares_a_line), palette(), utf8) +
      terminal_legend(columns, palette(), utf8));
}

void run_stats(const Arguments& arguments) {
  const MapStats stats = map_stats(read_map_telling(arguments.files[0]));
  write_standard_output(arguments.json ? stats_json(stats) : stats_text(stats));
}

bool run_diff(const Arguments& arguments) {
  if (arguments.files[0] == kStandardStream && arguments.files[1] == kStandardStream)
    throw UsageError("the standard input holds one map, not both");
  const grid::TerrainGrid before = read_map_telling(arguments.files[0]);
  const grid::TerrainGrid after = read_map_telling(arguments.files[1]);
  const MapDiff diff = map_diff(before, after);
  // The standard output takes the counts.
  if (arguments.diff_picture == "-")
    throw UsageError("diff --png needs a file: the standard output takes the counts");
  if (arguments.diff_picture) {
    platform::PcColourImage picture = map_picture(after, kDiffScale);
    mark_cells(picture, diff.cells, kDiffScale);
    write_output_file(*arguments.diff_picture, png_bytes(picture), "a PNG picture");
  }
  write_standard_output(arguments.json ? diff_json(diff, before, after) : diff_text(diff));
  return !diff.cells.empty();
}

void run_tmx(const Arguments& arguments) {
  if (arguments.files[1] == kStandardStream)
    throw UsageError("the tileset picture is written beside the map: name a file for the map");
  const grid::TerrainGrid map = read_map_telling(arguments.files[0]);
  const std::filesystem::path tmx = arguments.files[1];
  const std::string picture_name = tmx.stem().string() + kTilesetPictureEnd;
  const std::vector<grid::TerrainCode> codes = tileset_codes(map);
  // The picture first: the map is never without the tileset it names.
  write_output_file((tmx.parent_path() / picture_name).string(), png_bytes(tileset_picture(codes)));
  write_output_file(tmx.string(), tmx_text(map, codes, picture_name));
}

void run_import(const Arguments& arguments) {
  const std::string& input = arguments.files[0];
  const std::string text = read_whole_input(input, kMostTiledMapBytes);
  // Tilesets in files of their own are named from the map's folder.
  const std::string folder = input == kStandardStream
                                 ? ""
                                 : std::filesystem::path(input_path(input)).parent_path().string();
  grid::TerrainGrid map;
  try {
    map = import_tiled(text, folder.empty() ? "" : folder + "/");
  } catch (const Failure& failure) {
    throw Failure("cannot import " + input_name(input) + ": " + failure.what());
  }
  // The map file the programs would find under that name.
  const auto* cells = reinterpret_cast<const char*>(map.cells.data());
  write_output_file(input_path(arguments.files[1]), std::string_view(cells, map.cells.size()));
}

}  // namespace qzmap

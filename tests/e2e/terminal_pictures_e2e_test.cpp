// The programs' graphics screens in real terminal emulators from Debian on a
// private X display: keys typed with xdotool, the window read from the X
// server and compared with the program's own headless picture of the same
// screen, and the bytes each key costs. xterm as a VT340 and mlterm draw
// sixels, kitty and Konsole kitty images, stock xterm half blocks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "grid/terrain_grid.h"
#include "picture_match.h"
#include "png_reading.h"
#include "terminal_emulator.h"
#include "tty/terminal_size.h"
#include "xvfb_display.h"

namespace e2e {
namespace {

using platform::VideoMode;

constexpr int kMapSide = 150;

// An emulator, the pictures it gets, the program's settings and the
// window's size in cells.
struct PictureTerminal {
  const Emulator* emulator;
  PictureKind pictures;
  std::vector<std::pair<std::string, std::string>> environment;
  int columns, rows;
  // The emulator's mouse reports tell pixels (mode 1016), not only cells.
  bool pixel_reports = true;
};

void PrintTo(const PictureTerminal& terminal, std::ostream* out) {
  *out << terminal.emulator->name;
}

std::string test_name(const PictureTerminal& terminal) {
  std::string name;
  for (char ch : std::string(terminal.emulator->name)) {
    if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
  }
  return name;
}

// The terminal the program writes to, as the program sees it now.
platform::TerminalSize terminal_of(pid_t program) {
  int terminal = open(("/proc/" + std::to_string(program) + "/fd/1").c_str(), O_RDONLY | O_NOCTTY);
  if (terminal < 0) return {};
  platform::TerminalSize size = platform::terminal_size_of(terminal);
  close(terminal);
  return size;
}

// The bytes the program has written so far.
long bytes_written_by(pid_t program) {
  std::ifstream io("/proc/" + std::to_string(program) + "/io");
  std::string name;
  long value = 0;
  while (io >> name >> value) {
    if (name == "wchar:") return value;
  }
  return -1;
}
constexpr uint8_t kWater = 1, kLand = 2, kMountain = 6, kSwamp = 9, kForest = 10;

// Stripes and patches of every terrain, so a misplaced picture shows.
std::string patterned_map() {
  std::string map(grid::kMapCells, static_cast<char>(kWater));
  for (int row = 0; row < kMapSide; ++row) {
    for (int column = 0; column < kMapSide; ++column) {
      uint8_t code = kWater;
      if ((row / 10 + column / 15) % 3 == 0) code = kLand;
      if (row % 17 == 3) code = kMountain;
      if (column % 23 == 5 && row > 40) code = kSwamp;
      if ((row * 7 + column * 3) % 31 == 0) code = kForest;
      map[static_cast<size_t>(row) * kMapSide + column] = static_cast<char>(code);
    }
  }
  return map;
}

class EmulatorTest : public ProgramDirectoryTest,
                     public ::testing::WithParamInterface<PictureTerminal> {
 protected:
  EmulatorTest() : ProgramDirectoryTest("pictures-e2e") {}

  // The program in the emulator, drawing its graphics in the terminal.
  std::unique_ptr<EmulatorRun> start(const test_support::XvfbDisplay& display,
                                     const std::string& program, std::vector<std::string> arguments,
                                     int columns, int rows) const {
    std::vector<std::pair<std::string, std::string>> environment = GetParam().environment;
    environment.push_back({"QZ_GRAPHICS", "terminal"});
    return std::make_unique<EmulatorRun>(*GetParam().emulator, display.name(), directory(), program,
                                         arguments, environment, columns, rows);
  }

  // The same program with its picture written to a PNG file instead.
  SessionOptions headless(const std::string& program, std::vector<std::string> arguments) const {
    SessionOptions options = in_directory(program, std::move(arguments));
    options.environment = {{"QZ_GRAPHICS", "headless"}, {"QZ_HEADLESS_PNG", png()}};
    return options;
  }
  std::string png() const { return file("headless.png").string(); }
  std::optional<platform::RgbImage> headless_picture() const {
    return test_support::read_png_file(png());
  }

  // Waits until the window shows every sampled pixel of the headless
  // picture, once that picture passes the check.
  bool window_shows_headless_picture(const EmulatorRun& emulator, VideoMode mode,
                                     const std::function<bool(const platform::RgbImage&)>& ready) {
    const std::vector<PagePixel> samples = map_cell_pixels(mode);
    double share = 0;
    bool shown = eventually_within([&] {
      std::optional<platform::RgbImage> page = headless_picture();
      std::optional<platform::RgbImage> window = emulator.capture();
      if (!page || !window || !ready(*page)) return false;
      share = share_shown(*window, *page, mode, terminal_of(emulator.program_pid()),
                          GetParam().pictures, samples);
      return share == 1.0;
    });
    if (!shown) std::cerr << "share of the map shown: " << share << "\n";
    return shown;
  }
};

platform::Rgb vga_cell(const platform::RgbImage& page, int row, int column) {
  return page.at(3 * column + 1, 3 * row + 1);
}

constexpr platform::Rgb kLightGreen{0x55, 0xFF, 0x55};
// Pixels this far from the window's top and left are inside the emulator's
// borders and scroll bar, and this far from its right and bottom.
constexpr int kInside = 24;
constexpr int kEdge = 3;

TEST_P(EmulatorTest, TheVgaEditorShowsWhatItDrewAndAKeyCostsLittle) {
  write("MAPFILE.GEN", patterned_map());
  test_support::XvfbDisplay display(1600, 1200);
  auto run = start(display, QZMAPGEN_PROGRAM, {"V", "L", "E"}, GetParam().columns, GetParam().rows);
  if (!run->emulator_installed()) GTEST_SKIP() << run->unavailable();
  ASSERT_EQ(run->unavailable(), "");
  EmulatorRun& emulator = *run;
  ASSERT_TRUE(emulator.wait_for_program());
  TerminalSession reference(headless(QZMAPGEN_PROGRAM, {"V", "L", "E"}));
  ASSERT_TRUE(window_shows_headless_picture(emulator, VideoMode::vga_640x480,
                                            [](const platform::RgbImage&) { return true; }));

  // Two steps right and one down, forest painted there and on the two
  // cells below, and one more step right.
  const long before = bytes_written_by(emulator.program_pid());
  const int keys = 7;
  emulator.keys("Right Right Down F2 Down Down Right");
  reference.send("\x1b[C\x1b[C\x1b[B\x1bOQ\x1b[B\x1b[B\x1b[C");
  ASSERT_TRUE(window_shows_headless_picture(
      emulator, VideoMode::vga_640x480, [](const platform::RgbImage& page) {
        return vga_cell(page, 3, 2) == kLightGreen && vga_cell(page, 3, 3) == kLightGreen;
      }));
  const long per_key = (bytes_written_by(emulator.program_pid()) - before) / keys;
  std::cout << GetParam().emulator->name << ": " << per_key << " bytes per key\n";
  RecordProperty("bytes_per_key", static_cast<int>(per_key));
  EXPECT_LE(per_key, GetParam().pictures == PictureKind::half_blocks ? 200 : 2048);

  emulator.keys("Escape");
  reference.send("\x1b");
  ASSERT_TRUE(reference.wait_for_text("Save map?"));
  emulator.keys("n");
  ASSERT_TRUE(emulator.wait_for_end());
}

// Where the map's blue is in the window: its box, from which the pointer
// finds each map cell, whatever the picture's scale and place. The panel
// has blue too (WATR, the swatch), but not beside the map's last row.
struct MapInWindow {
  int left = 0, top = 0, width = 0, height = 0;
  std::pair<int, int> cell(int row, int column) const {
    return {left + (2 * column + 1) * width / (2 * kMapSide),
            top + (2 * row + 1) * height / (2 * kMapSide)};
  }
};
bool is_blue(platform::Rgb colour) {
  // Sixel colours come in per cent, so 0xAA may come back a little off.
  return colour.red < 0x10 && colour.green < 0x10 && colour.blue > 0xA0 && colour.blue < 0xB4;
}
std::optional<MapInWindow> blue_box(const platform::RgbImage& window) {
  int left = window.width, right = -1, top = window.height, bottom = -1;
  for (int y = 0; y < window.height; ++y) {
    for (int x = 0; x < window.width; ++x) {
      if (!is_blue(window.at(x, y))) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < 0) return std::nullopt;
  right = left;
  while (right + 1 < window.width && is_blue(window.at(right + 1, bottom))) ++right;
  return MapInWindow{left, top, right - left + 1, bottom - top + 1};
}

// The land cells of a map, for a failure's message.
std::string land_cells(const std::string& map) {
  std::string land;
  for (int at = 0; at < static_cast<int>(map.size()) && land.size() < 400; ++at) {
    if (map[at] == kLand)
      land += " " + std::to_string(at / kMapSide) + "," + std::to_string(at % kMapSide);
  }
  return "land at" + land;
}

// The land cells but the first form one trail, each cell next to another,
// and each lies within `near` cells of a land cell of the expected map.
bool one_trail_near(const std::string& map, const std::string& expected, int near) {
  std::vector<int> land;
  for (int at = 1; at < static_cast<int>(map.size()); ++at) {
    if (map[at] == kLand) land.push_back(at);
  }
  if (land.empty()) return false;
  std::vector<bool> reached(map.size(), false);
  std::vector<int> stack{land.front()};
  reached[land.front()] = true;
  size_t count = 0;
  while (!stack.empty()) {
    const int at = stack.back();
    stack.pop_back();
    ++count;
    for (int next : {at - 1, at + 1, at - kMapSide, at + kMapSide}) {
      if (next <= 0 || next >= static_cast<int>(map.size()) || reached[next] || map[next] != kLand)
        continue;
      reached[next] = true;
      stack.push_back(next);
    }
  }
  if (count != land.size()) return false;
  for (int at : land) {
    bool close = false;
    for (int other = 1; other < static_cast<int>(expected.size()) && !close; ++other) {
      close = expected[other] == kLand && std::abs(other / kMapSide - at / kMapSide) <= near &&
              std::abs(other % kMapSide - at % kMapSide) <= near;
    }
    if (!close) return false;
  }
  return true;
}

// A drag with the real pointer paints exactly the cells it crosses, in
// every emulator's picture whose reports tell pixels; U takes the stroke
// back.
TEST_P(EmulatorTest, TheVgaEditorPaintsADragOfThePointer) {
  write("MAPFILE.GEN", std::string(grid::kMapCells, static_cast<char>(kWater)));
  test_support::XvfbDisplay display(1600, 1200);
  auto run = start(display, QZMAPGEN_PROGRAM, {"V", "L", "E"}, GetParam().columns, GetParam().rows);
  if (!run->emulator_installed()) GTEST_SKIP() << run->unavailable();
  ASSERT_EQ(run->unavailable(), "");
  EmulatorRun& emulator = *run;
  ASSERT_TRUE(emulator.wait_for_program());
  TerminalSession reference(headless(QZMAPGEN_PROGRAM, {"V", "L", "E"}));
  ASSERT_TRUE(window_shows_headless_picture(emulator, VideoMode::vga_640x480,
                                            [](const platform::RgbImage&) { return true; }));
  // The box cursor covers cell (0, 0); the map's last cell is blue.
  std::optional<platform::RgbImage> window = emulator.capture();
  ASSERT_TRUE(window.has_value());
  std::optional<MapInWindow> map = blue_box(*window);
  ASSERT_TRUE(map.has_value());
  emulator.keys("F4");
  emulator.drag({map->cell(40, 20), map->cell(40, 60), map->cell(70, 60)});
  emulator.keys("F9");
  std::string painted(grid::kMapCells, static_cast<char>(kWater));
  painted[0] = static_cast<char>(kLand);
  for (int column = 20; column <= 60; ++column) painted[40 * kMapSide + column] = kLand;
  for (int row = 41; row <= 70; ++row) painted[row * kMapSide + 60] = kLand;
  if (GetParam().pixel_reports) {
    EXPECT_TRUE(eventually_within([&] { return read("MAPFILE.GEN") == painted; }))
        << land_cells(read("MAPFILE.GEN"));
  } else {
    // A report of a character cell finds the map cell under the cell's
    // upper middle, as the program takes the cells' size to be: a few map
    // cells from the pointer. The trail is whole and near the one drawn.
    EXPECT_TRUE(
        eventually_within([&] { return read("MAPFILE.GEN").find(kLand, 1) != std::string::npos; }));
    const std::string saved = read("MAPFILE.GEN");
    EXPECT_TRUE(one_trail_near(saved, painted, 10)) << land_cells(saved);
  }
  emulator.keys("u F9");
  painted.assign(grid::kMapCells, static_cast<char>(kWater));
  painted[0] = static_cast<char>(kLand);
  EXPECT_TRUE(eventually_within([&] { return read("MAPFILE.GEN") == painted; }));
  emulator.keys("Escape");
  ASSERT_TRUE(emulator.wait_for_end());
  EXPECT_EQ(emulator.modes_after(), emulator.modes_before());
}

TEST_P(EmulatorTest, TheMapPageReplacesTheHelpPageEntirely) {
  write("MAPFILE.BAK", patterned_map());
  test_support::XvfbDisplay display(1600, 1200);
  auto run = start(display, QZEDIT_PROGRAM, {}, GetParam().columns, GetParam().rows);
  if (!run->emulator_installed()) GTEST_SKIP() << run->unavailable();
  ASSERT_EQ(run->unavailable(), "");
  EmulatorRun& emulator = *run;
  ASSERT_TRUE(emulator.wait_for_program());
  TerminalSession reference(headless(QZEDIT_PROGRAM, {}));
  ASSERT_TRUE(reference.wait_for_text("Setup"));
  ASSERT_TRUE(eventually_within([&] { return setup_dialog_shown(emulator); }));
  // Map Edit opens on the help page; F1 flips to the map. Alt+M reaches the
  // program as one key: Esc and M typed apart come as two keys whenever the
  // machine is busy enough to part them by more than ESCDELAY.
  emulator.keys("alt+m");
  reference.send("\x1bm");
  emulator.keys("F1");
  reference.send("\x1bOP");
  const platform::Rgb yellow{0xFF, 0xFF, 0x55};
  ASSERT_TRUE(window_shows_headless_picture(
      emulator, VideoMode::ega_640x350,
      [&](const platform::RgbImage& page) { return page.at(0, 0) == yellow; }));
  std::optional<platform::RgbImage> window = emulator.capture();
  ASSERT_TRUE(window.has_value());
  EXPECT_TRUE(nothing_beside_the_picture(*window, *headless_picture(), VideoMode::ega_640x350,
                                         terminal_of(emulator.program_pid()), GetParam().pictures));
  emulator.keys("F10");
  ASSERT_TRUE(emulator.wait_for_end());
}

TEST_P(EmulatorTest, ATerminalTooSmallGetsTheNoticeAndTheWholePictureOnceEnlarged) {
  if (GetParam().pictures == PictureKind::half_blocks) {
    GTEST_SKIP() << "half blocks show what fits beside the notice";
  }
  write("MAPFILE.GEN", patterned_map());
  test_support::XvfbDisplay display(1600, 1200);
  auto run = start(display, QZMAPGEN_PROGRAM, {"V", "L", "E"}, 40, 20);
  if (!run->emulator_installed()) GTEST_SKIP() << run->unavailable();
  ASSERT_EQ(run->unavailable(), "");
  EmulatorRun& emulator = *run;
  ASSERT_TRUE(emulator.wait_for_program());
  TerminalSession reference(headless(QZMAPGEN_PROGRAM, {"V", "L", "E"}));
  ASSERT_TRUE(eventually([&] { return headless_picture().has_value(); }));
  // No part of the map, and the notice on the last row (in the terminal's
  // own colours for black and light grey).
  const platform::Rgb blue{0x00, 0x00, 0xAA};
  ASSERT_TRUE(eventually([&] {
    std::optional<platform::RgbImage> window = emulator.capture();
    if (!window) return false;
    const platform::Rgb background = window->at(kInside, kInside);
    bool notice = false;
    for (int y = kInside; y < window->height - kEdge; ++y) {
      for (int x = kInside; x < window->width - kEdge; ++x) {
        platform::Rgb colour = window->at(x, y);
        if (colour == blue) return false;
        notice = notice || (y > window->height * 3 / 4 && !(colour == background));
      }
    }
    return notice;
  }));
  const platform::TerminalSize small = terminal_of(emulator.program_pid());
  emulator.resize(1200, 1000);
  ASSERT_TRUE(eventually([&] { return terminal_of(emulator.program_pid()) != small; }));
  ASSERT_TRUE(window_shows_headless_picture(emulator, VideoMode::vga_640x480,
                                            [](const platform::RgbImage&) { return true; }));
  emulator.keys("Escape");
  ASSERT_TRUE(emulator.wait_for_end());
}

// Large enough for the VGA editor at its own size (half blocks: 197 x 75).
INSTANTIATE_TEST_SUITE_P(
    Emulators, EmulatorTest,
    ::testing::Values(
        PictureTerminal{&xterm_vt340(), PictureKind::sixel, {}, 120, 45},
        PictureTerminal{&kitty(), PictureKind::kitty, {}, 110, 36},
        PictureTerminal{&konsole(), PictureKind::kitty, {}, 110, 36, false},
        PictureTerminal{&xterm(), PictureKind::half_blocks, {{"COLORTERM", "truecolor"}}, 210, 82},
        PictureTerminal{&mlterm(), PictureKind::sixel, {}, 120, 45, false}),
    [](const auto& info) { return test_name(info.param); });

}  // namespace
}  // namespace e2e

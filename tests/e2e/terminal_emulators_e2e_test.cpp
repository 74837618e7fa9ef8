// The programs' graphics screens in real terminal emulators from Debian on a
// private X display: keys typed with xdotool, the window read from the X
// server and compared with the program's own headless picture of the same
// screen, and the bytes each key costs. xterm as a VT340 and mlterm draw
// sixels, kitty its own images, stock xterm half blocks.
#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "grid/terrain_grid.h"
#include "image/png_file.h"
#include "picture_match.h"
#include "terminal_emulator.h"
#include "xvfb_display.h"

namespace e2e {
namespace {

using platform::VideoMode;

constexpr int kMapSide = 150;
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
                     public ::testing::WithParamInterface<EmulatorSpec> {
 protected:
  EmulatorTest() : ProgramDirectoryTest("emulator-e2e") {}

  // The same program with its picture written to a PNG file instead.
  SessionOptions headless(const std::string& program, std::vector<std::string> arguments) const {
    SessionOptions options;
    options.program = program;
    options.arguments = std::move(arguments);
    options.working_directory = directory();
    options.environment = {{"QZ_GRAPHICS", "headless"}, {"QZ_HEADLESS_PNG", png()}};
    return options;
  }
  std::string png() const { return file("headless.png").string(); }
  std::optional<platform::RgbImage> headless_picture() const {
    return platform::read_png_file(png());
  }

  // Waits until the window shows every sampled pixel of the headless
  // picture, once that picture passes the check.
  bool window_shows_headless_picture(const TerminalEmulator& emulator, VideoMode mode,
                                     const std::function<bool(const platform::RgbImage&)>& ready) {
    const std::vector<PagePixel> samples = map_cell_pixels(mode);
    double share = 0;
    bool shown = eventually([&] {
      std::optional<platform::RgbImage> page = headless_picture();
      std::optional<platform::RgbImage> window = emulator.picture();
      if (!page || !window || !ready(*page)) return false;
      share = share_shown(*window, *page, mode, emulator.size(), GetParam().pictures, samples);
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
  TerminalEmulator emulator(display, GetParam(), directory(), EMULATOR_LAUNCHER,
                            {QZMAPGEN_PROGRAM, "V", "L", "E"});
  ASSERT_TRUE(emulator.started());
  TerminalSession reference(headless(QZMAPGEN_PROGRAM, {"V", "L", "E"}));
  ASSERT_TRUE(window_shows_headless_picture(emulator, VideoMode::vga_640x480,
                                            [](const platform::RgbImage&) { return true; }));

  // Two steps right and one down, forest painted there and on the two
  // cells below, and one more step right.
  const long before = emulator.bytes_written();
  const int keys = 7;
  emulator.type("Right Right Down F2 Down Down Right");
  reference.send("\x1b[C\x1b[C\x1b[B\x1bOQ\x1b[B\x1b[B\x1b[C");
  ASSERT_TRUE(window_shows_headless_picture(
      emulator, VideoMode::vga_640x480, [](const platform::RgbImage& page) {
        return vga_cell(page, 3, 2) == kLightGreen && vga_cell(page, 3, 3) == kLightGreen;
      }));
  const long per_key = (emulator.bytes_written() - before) / keys;
  std::cout << GetParam().name << ": " << per_key << " bytes per key\n";
  RecordProperty("bytes_per_key", static_cast<int>(per_key));
  EXPECT_LE(per_key, GetParam().pictures == PictureKind::half_blocks ? 200 : 2048);

  emulator.type("Escape");
  reference.send("\x1b");
  ASSERT_TRUE(reference.wait_for_text("Save map?"));
  emulator.type("n");
  ASSERT_TRUE(emulator.wait_for_exit());
}

TEST_P(EmulatorTest, TheMapPageReplacesTheHelpPageEntirely) {
  std::string map(grid::kMapCells, static_cast<char>(kWater));
  write("MAPFILE.BAK", patterned_map());
  test_support::XvfbDisplay display(1600, 1200);
  TerminalEmulator emulator(display, GetParam(), directory(), EMULATOR_LAUNCHER, {QZEDIT_PROGRAM});
  ASSERT_TRUE(emulator.started());
  TerminalSession reference(headless(QZEDIT_PROGRAM, {}));
  ASSERT_TRUE(reference.wait_for_text("Setup"));
  // Map Edit opens on the help page; F1 flips to the map.
  emulator.type("Escape m");
  reference.send("\x1bm");
  ASSERT_TRUE(eventually([&] { return headless_picture().has_value(); }));
  emulator.type("F1");
  reference.send("\x1bOP");
  const platform::Rgb yellow{0xFF, 0xFF, 0x55};
  ASSERT_TRUE(window_shows_headless_picture(
      emulator, VideoMode::ega_640x350,
      [&](const platform::RgbImage& page) { return page.at(0, 0) == yellow; }));
  std::optional<platform::RgbImage> window = emulator.picture();
  ASSERT_TRUE(window.has_value());
  EXPECT_TRUE(nothing_beside_the_picture(*window, *headless_picture(), VideoMode::ega_640x350,
                                         emulator.size(), GetParam().pictures));
  emulator.type("F10");
  ASSERT_TRUE(emulator.wait_for_exit());
}

TEST_P(EmulatorTest, ATerminalTooSmallGetsTheNoticeAndTheWholePictureOnceEnlarged) {
  if (GetParam().pictures == PictureKind::half_blocks) {
    GTEST_SKIP() << "half blocks show what fits beside the notice";
  }
  write("MAPFILE.GEN", patterned_map());
  test_support::XvfbDisplay display(1600, 1200);
  EmulatorSpec small = GetParam();
  small.columns = 40;
  small.rows = 20;
  TerminalEmulator emulator(display, small, directory(), EMULATOR_LAUNCHER,
                            {QZMAPGEN_PROGRAM, "V", "L", "E"});
  ASSERT_TRUE(emulator.started());
  TerminalSession reference(headless(QZMAPGEN_PROGRAM, {"V", "L", "E"}));
  ASSERT_TRUE(eventually([&] { return headless_picture().has_value(); }));
  // No part of the map, and the notice on the last row (in the terminal's
  // own colours for black and light grey).
  const platform::Rgb blue{0x00, 0x00, 0xAA};
  ASSERT_TRUE(eventually([&] {
    std::optional<platform::RgbImage> window = emulator.picture();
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
  emulator.resize_to(1200, 1000);
  ASSERT_TRUE(window_shows_headless_picture(emulator, VideoMode::vga_640x480,
                                            [](const platform::RgbImage&) { return true; }));
  emulator.type("Escape");
  ASSERT_TRUE(emulator.wait_for_exit());
}

INSTANTIATE_TEST_SUITE_P(Emulators, EmulatorTest,
                         ::testing::Values(xterm_vt340(), kitty_terminal(), stock_xterm(),
                                           mlterm_terminal()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace e2e

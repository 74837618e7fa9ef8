// The three map editors with the mouse and with undo and redo, end to end:
// the real programs in a pseudo-terminal fed the SGR mouse reports a
// terminal sends (text cells, and the cells of the half-block pictures), and
// in a desktop window on a private X display driven with xdotool. What a
// drag paints is read back from the saved MAPFILE.GEN and MAPFILE.BAK.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "e2e_support.h"
#include "grid/terrain_grid.h"
#include "shell_command.h"
#include "window_capture.h"
#include "xvfb_display.h"

namespace e2e {
namespace {

using test_support::run_command;

constexpr int kMapBytes = grid::kMapCells;
constexpr int kSide = grid::kMapSide;
constexpr char kWater = 1;
constexpr char kLand = 2;
constexpr const char* kAltM = "\x1bm";
constexpr const char* kMouseOn = "\x1b[?1002h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1002l";
constexpr platform::Rgb kWhite{0xFF, 0xFF, 0xFF};
constexpr platform::Rgb kBlue{0x00, 0x00, 0xAA};
constexpr platform::Rgb kYellow{0xFF, 0xFF, 0x55};

// SGR reports of the left button, at a terminal cell from 1.
std::string report(int code, int column, int row, char final_byte) {
  return "\x1b[<" + std::to_string(code) + ";" + std::to_string(column) + ";" +
         std::to_string(row) + final_byte;
}
std::string press(int column, int row) { return report(0, column, row, 'M'); }
std::string drag(int column, int row) { return report(32, column, row, 'M'); }
std::string release(int column, int row) { return report(0, column, row, 'm'); }

using Cells = std::set<std::pair<int, int>>;  // row, column from 0

// The straight runs of a drag: a row from one column to another, then a
// column from one row to another.
Cells row_run(int row, int first_column, int last_column) {
  Cells cells;
  for (int column = first_column; column <= last_column; ++column) cells.insert({row, column});
  return cells;
}
Cells column_run(int column, int first_row, int last_row) {
  Cells cells;
  for (int row = first_row; row <= last_row; ++row) cells.insert({row, column});
  return cells;
}
Cells joined(std::initializer_list<Cells> parts) {
  Cells all;
  for (const Cells& part : parts) all.insert(part.begin(), part.end());
  return all;
}

// A map of water with the cells in another code.
std::string map_with(const Cells& cells, char code) {
  std::string map(kMapBytes, kWater);
  for (const auto& [row, column] : cells) map[row * kSide + column] = code;
  return map;
}

// The cells of a map that are not water, for a readable failure.
Cells not_water(const std::string& map) {
  Cells cells;
  for (int at = 0; at < static_cast<int>(map.size()); ++at) {
    if (map[at] != kWater) cells.insert({at / kSide, at % kSide});
  }
  return cells;
}

class MouseAndUndoTest : public ProgramDirectoryTest {
 protected:
  MouseAndUndoTest() : ProgramDirectoryTest("mouse-e2e") {}

  SessionOptions program(const char* path, std::vector<std::string> arguments,
                         std::vector<std::pair<std::string, std::string>> environment,
                         int columns = 80, int rows = 25) const {
    SessionOptions options = in_directory(path, std::move(arguments));
    options.environment = std::move(environment);
    options.columns = columns;
    options.rows = rows;
    return options;
  }

  // Waits until the file holds the map.
  bool file_becomes(const std::string& name, const std::string& map, TerminalSession& session) {
    return session.wait_until([&] { return read(name) == map; });
  }
};

bool mouse_reports_on_now(const TerminalSession& session) {
  const size_t on = session.output().rfind(kMouseOn);
  const size_t off = session.output().rfind(kMouseOff);
  return on != std::string::npos && (off == std::string::npos || off < on);
}

TEST_F(MouseAndUndoTest, TheTextEditorPaintsADragAndUndoesAndRedoesItAcrossASave) {
  write("MAPFILE.GEN", std::string(kMapBytes, kWater));
  TerminalSession session(program(QZMAPGEN_PROGRAM, {"L", "E"}, {}));
  ASSERT_TRUE(session.wait_for_text("MODE"));
  ASSERT_TRUE(session.wait_until([&] { return mouse_reports_on_now(session); }));
  session.send_key(Key::f4);  // land, painted under the cursor at once
  // A click paints the cell clicked, nothing between; the pointer then
  // jumps along row 5 and down column 20, every cell it crosses painted; a
  // click beside the window, on the legend, does nothing.
  session.send(press(10, 5) + drag(20, 5) + drag(20, 8) + release(20, 8));
  session.send(press(76, 12) + release(76, 12));
  // A click in the window's last row and column neither scrolls it.
  session.send(press(70, 20) + release(70, 20));
  session.send_key(Key::f9);
  const Cells stroke = joined({row_run(4, 9, 19), column_run(19, 5, 7)});
  const Cells painted = joined({{{0, 0}}, stroke, {{19, 69}}});
  ASSERT_TRUE(file_becomes("MAPFILE.GEN", map_with(painted, kLand), session))
      << testing::PrintToString(not_water(read("MAPFILE.GEN")));
  // The file is on the disk before the terminal has read the frame of F9.
  EXPECT_TRUE(session.wait_until([&] {
    return session.cell(1, 1).text == "+" && session.cell(70, 20).text == "+" &&
           session.cell(10, 5).text == "+";
  }));

  // U takes back the last click, then the stroke; F9 saves what is left.
  session.send("uu");
  session.send_key(Key::f9);
  ASSERT_TRUE(file_becomes("MAPFILE.GEN", map_with({{0, 0}}, kLand), session));
  EXPECT_TRUE(session.wait_until([&] { return session.cell(10, 5).text == "~"; }));
  // Y makes the stroke again: the map differs from the saved one, so the
  // closing question comes.
  session.send("y");
  ASSERT_TRUE(session.wait_until([&] { return session.cell(10, 5).text == "+"; }));
  session.send_key(Key::escape);
  ASSERT_TRUE(session.wait_for_text("Save map?"));
  EXPECT_FALSE(mouse_reports_on_now(session));
  session.send("y");
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(not_water(read("MAPFILE.GEN")), joined({{{0, 0}}, stroke}));
  expect_terminal_given_back(session);
}

TEST_F(MouseAndUndoTest, TheViewerScrollsWithTheWheel) {
  std::string map(kMapBytes, kWater);
  map[19 * kSide] = kLand;  // the first row after a scroll down by 19
  write("MAPFILE.GEN", map);
  TerminalSession session(program(QZMAPGEN_PROGRAM, {"L"}, {}));
  ASSERT_TRUE(session.wait_for_text("Quit"));
  ASSERT_TRUE(session.wait_until([&] { return mouse_reports_on_now(session); }));
  ASSERT_TRUE(session.wait_until([&] { return session.cell(1, 20).text == "+"; }));
  session.send(report(65, 10, 10, 'M'));  // wheel down: as D
  ASSERT_TRUE(session.wait_until([&] { return session.cell(1, 1).text == "+"; }));
  session.send(report(64, 10, 10, 'M'));  // wheel up: as U
  ASSERT_TRUE(session.wait_until([&] { return session.cell(1, 20).text == "+"; }));
  session.send("q");
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_FALSE(mouse_reports_on_now(session));
  expect_terminal_given_back(session);
}

// The half-block picture of the VGA editor: a terminal column is a map
// column, a terminal row two map rows, of which a cell report gives the
// upper.
TEST_F(MouseAndUndoTest, TheVgaEditorPaintsADragOnItsHalfBlockPicture) {
  write("MAPFILE.GEN", std::string(kMapBytes, kWater));
  TerminalSession session(
      program(QZMAPGEN_PROGRAM, {"V", "L", "E"}, {{"QZ_GRAPHICS", "terminal"}}, 200, 80));
  ASSERT_TRUE(session.wait_for_text("Current Tile:"));
  ASSERT_TRUE(mouse_reports_on_now(session));
  session.send_key(Key::f4);
  session.send(press(11, 6) + drag(31, 6) + drag(31, 9) + release(31, 9));
  session.send(press(170, 10) + release(170, 10));  // on the panel: nothing
  session.send_key(Key::f9);
  const Cells stroke = joined({row_run(10, 10, 30), column_run(30, 11, 16)});
  ASSERT_TRUE(file_becomes("MAPFILE.GEN", map_with(joined({{{0, 0}}, stroke}), kLand), session))
      << testing::PrintToString(not_water(read("MAPFILE.GEN")));
  session.send("u");
  session.send_key(Key::f9);
  ASSERT_TRUE(file_becomes("MAPFILE.GEN", map_with({{0, 0}}, kLand), session));
  session.send("y");
  session.send_key(Key::f9);
  ASSERT_TRUE(file_becomes("MAPFILE.GEN", map_with(joined({{{0, 0}}, stroke}), kLand), session));
  session.send_key(Key::escape);
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_FALSE(mouse_reports_on_now(session));
  expect_terminal_given_back(session);
}

class MapEditorTest : public MouseAndUndoTest {
 protected:
  // qzedit with its map editor drawn in the terminal in half blocks, large
  // enough for the whole EGA map.
  SessionOptions qzedit() const {
    return program(QZEDIT_PROGRAM, {}, {{"QZ_GRAPHICS", "terminal"}}, 160, 80);
  }

  // Map Edit, the help page first, then F1 for the map.
  static void open_map(TerminalSession& session) {
    ASSERT_TRUE(session.wait_for_text("Map Edit"));
    session.send(kAltM);
    ASSERT_TRUE(session.wait_for_text("PRESS <f1>"));
    ASSERT_TRUE(session.wait_until([&] { return mouse_reports_on_now(session); }));
    session.send_key(Key::f1);
    ASSERT_TRUE(session.wait_until(
        [&] { return session.screen_text().find("PRESS") == std::string::npos; }));
  }

  // Q, and Y to save; back in the dialog.
  static void leave_saving(TerminalSession& session) {
    session.send("q");
    ASSERT_TRUE(session.wait_for_text("Save changes (Y/n)?"));
    EXPECT_FALSE(mouse_reports_on_now(session));
    session.send("y");
    ASSERT_TRUE(session.wait_for_text("Map Edit"));
  }
};

// The EGA map in half blocks: terminal column c shows map column c - 1,
// terminal row r map rows 2r - 2 (upper) and 2r - 1; rows and columns of the
// map count from 1, so cell (row, column) is byte (row - 1) * 150 + column - 1.
TEST_F(MapEditorTest, ADragPaintsEveryCellItCrossesInTheDrawMode) {
  TerminalSession session(qzedit());
  open_map(session);
  session.send("+");  // land at the cursor, (75, 75), at once
  session.send(press(21, 11) + drag(41, 11) + drag(41, 16) + release(41, 16));
  session.send(press(155, 40) + release(155, 40));  // right of the map: nothing
  session.send(" ");
  leave_saving(session);
  const Cells stroke = joined({row_run(19, 19, 39), column_run(39, 20, 29)});
  EXPECT_EQ(not_water(read("MAPFILE.BAK")), joined({{{74, 74}}, stroke}));
  EXPECT_TRUE(read("MAPFILE.BAK") == map_with(joined({{{74, 74}}, stroke}), kLand));
  session.send(
      "\x1b"
      "c");
  ASSERT_TRUE(session.wait_for_exit());
  expect_terminal_given_back(session);
}

// Undo after a brush, create world and scrap gives the map back byte for
// byte; redo after scrap gives the scrapped map again. Each visit starts
// from the map the case names and saves with Q and Y.
TEST_F(MapEditorTest, UndoGivesTheMapBackAfterABrushCreateWorldAndScrap) {
  TerminalSession session(qzedit());
  auto visit = [&](const char* keys, const std::string& from) {
    SCOPED_TRACE(keys);
    write("MAPFILE.BAK", from);
    open_map(session);
    session.send(keys);
    leave_saving(session);
    return read("MAPFILE.BAK");
  };
  const std::string water(kMapBytes, kWater);
  ASSERT_TRUE(session.wait_for_text("Map Edit"));
  // A landmass at the cursor always changes water; undone, it is gone.
  EXPECT_FALSE(visit("L", water) == water);
  EXPECT_TRUE(visit("LU", water) == water);
  const std::string world = visit("@", water);
  ASSERT_EQ(world.size(), static_cast<size_t>(kMapBytes));
  ASSERT_FALSE(world == water);
  for (const char* keys : {"LU", "@U", "SU", "S@U U"}) EXPECT_TRUE(visit(keys, world) == world);
  EXPECT_TRUE(visit("SUY", world) == water);
  session.send(
      "\x1b"
      "c");
  ASSERT_TRUE(session.wait_for_exit());
  expect_terminal_given_back(session);
}

// The windows on a private X display: the pointer is moved, pressed and
// released with xdotool, at window points computed from the picture's
// place (the window opens at twice the picture's size).
class WindowMouseTest : public MouseAndUndoTest {
 protected:
  WindowMouseTest() : display_(1600, 1200), on_display_("DISPLAY=" + display_.name() + " ") {}

  std::string open_window() const { return find_window(on_display_); }

  // Waits until the window shows the colour at a point of it.
  bool window_shows(const std::string& window, int x, int y, platform::Rgb colour) const {
    return eventually([&] {
      auto picture = test_support::capture_window(display_.name(), std::stoul(window));
      return picture && picture->width == 1280 && picture->height == 960 &&
             picture->at(x, y) == colour;
    });
  }

  // A key that closes the window leaves xdotool's key release nowhere to
  // go, which it tells on its error output.
  void keys(const std::string& window, const std::string& names) const {
    run_command(on_display_ + "xdotool key --window " + window + " " + names + " 2>/dev/null");
  }

  // Moves to each point, with the left button held from the first to the
  // last.
  void drag_through(const std::string& window,
                    const std::vector<std::pair<int, int>>& points) const {
    std::string commands = on_display_ + "xdotool";
    for (size_t i = 0; i < points.size(); ++i) {
      commands += " mousemove --window " + window + " " + std::to_string(points[i].first) + " " +
                  std::to_string(points[i].second);
      if (i == 0) commands += " mousedown 1";
    }
    commands += " mouseup 1";
    run_command(commands);
  }

  test_support::XvfbDisplay display_;
  std::string on_display_;
};

// The VGA page at twice its size: map cell (row, column) covers window
// points 6 * column to 6 * column + 5 across.
TEST_F(WindowMouseTest, TheVgaEditorPaintsADragInTheWindow) {
  write("MAPFILE.GEN", std::string(kMapBytes, kWater));
  TerminalSession session(
      program(QZMAPGEN_PROGRAM, {"V", "L", "E"}, {{"DISPLAY", display_.name()}}));
  const std::string window = open_window();
  ASSERT_FALSE(window.empty()) << session.screen_text();
  // The box cursor on cell (0, 0): the editor reads keys.
  ASSERT_TRUE(window_shows(window, 0, 0, kWhite));
  auto point = [](int row, int column) { return std::make_pair(6 * column + 3, 6 * row + 3); };
  keys(window, "F4");
  drag_through(window, {point(40, 20), point(40, 60), point(70, 60)});
  keys(window, "F9");
  const Cells stroke = joined({row_run(40, 20, 60), column_run(60, 41, 70)});
  const std::string painted = map_with(joined({{{0, 0}}, stroke}), kLand);
  ASSERT_TRUE(file_becomes("MAPFILE.GEN", painted, session))
      << testing::PrintToString(not_water(read("MAPFILE.GEN")));
  keys(window, "u F9");
  ASSERT_TRUE(file_becomes("MAPFILE.GEN", map_with({{0, 0}}, kLand), session));
  keys(window, "ctrl+y F9");
  ASSERT_TRUE(file_becomes("MAPFILE.GEN", painted, session));
  keys(window, "ctrl+z F9");
  ASSERT_TRUE(file_becomes("MAPFILE.GEN", map_with({{0, 0}}, kLand), session));
  keys(window, "Escape");
  ASSERT_TRUE(session.wait_for_exit());
  expect_terminal_given_back(session);
}

// The EGA page at twice its width and stretched to 960 rows: map cell (row,
// column) is the window points 4 * column - 2 to 4 * column + 1 across and
// rows 960 * row / 350 onwards down.
TEST_F(WindowMouseTest, TheMapEditorPaintsADragInTheWindow) {
  SessionOptions options = program(QZEDIT_PROGRAM, {}, {{"DISPLAY", display_.name()}});
  TerminalSession session(options);
  ASSERT_TRUE(session.wait_for_text("Map Edit"));
  session.send(kAltM);
  const std::string window = open_window();
  ASSERT_FALSE(window.empty()) << session.screen_text();
  // The help page on the blue the map frame sets: the editor reads keys.
  ASSERT_TRUE(window_shows(window, 0, 0, kBlue));
  auto point = [](int row, int column) {
    return std::make_pair(4 * column, (960 * row + 480) / 350);
  };
  // On the help page a drag does nothing, not even move the cursor.
  drag_through(window, {point(10, 10), point(10, 30)});
  keys(window, "F1");
  ASSERT_TRUE(window_shows(window, 0, 0, kYellow));
  keys(window, "plus");  // land from the cursor's cell, (75, 75), on
  drag_through(window, {point(30, 20), point(30, 50), point(60, 50)});
  keys(window, "space q");
  ASSERT_TRUE(session.wait_for_text("Save changes (Y/n)?"));
  session.send("y");
  ASSERT_TRUE(session.wait_for_text("Map Edit"));
  const Cells stroke = joined({row_run(29, 19, 49), column_run(49, 30, 59)});
  EXPECT_EQ(not_water(read("MAPFILE.BAK")), joined({{{74, 74}}, stroke}));
  session.send(
      "\x1b"
      "c");
  ASSERT_TRUE(session.wait_for_exit());
  expect_terminal_given_back(session);
}

}  // namespace
}  // namespace e2e

// The real qzmapgen with the V switch: its VGA view and editor in a desktop
// window on a private X display, as a picture inside the terminal, and
// headless with the picture written to a PNG file.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "grid/terrain_grid.h"
#include "png_reading.h"
#include "shell_command.h"
#include "window_capture.h"
#include "xvfb_display.h"

namespace e2e {
namespace {

using test_support::run_command;

constexpr int kMapBytes = grid::kMapCells;

// Colours as the PC showed them.
constexpr platform::Rgb kBlue{0x00, 0x00, 0xAA};
constexpr platform::Rgb kLightGreen{0x55, 0xFF, 0x55};
constexpr platform::Rgb kBrown{0xAA, 0x55, 0x00};
constexpr platform::Rgb kWhite{0xFF, 0xFF, 0xFF};

class QzmapgenGraphicsTest : public ProgramDirectoryTest {
 protected:
  QzmapgenGraphicsTest() : ProgramDirectoryTest("qzmapgen-vga-e2e") {}

  SessionOptions run(std::vector<std::string> arguments,
                     std::vector<std::pair<std::string, std::string>> environment) const {
    SessionOptions options = in_directory(QZMAPGEN_PROGRAM, std::move(arguments));
    options.environment = std::move(environment);
    return options;
  }
};

// The picture the window shows now.
std::optional<platform::RgbImage> window_picture(const test_support::XvfbDisplay& display,
                                                 const std::string& window) {
  return test_support::capture_window(display.name(), std::stoul(window));
}

TEST_F(QzmapgenGraphicsTest, TheEditorRunsInADesktopWindow) {
  std::string map(kMapBytes, 1);
  map[0] = 6;  // row 0, column 0: mountain
  write("MAPFILE.GEN", map);
  test_support::XvfbDisplay display(1600, 1200);
  const std::string on_display = "DISPLAY=" + display.name() + " ";
  TerminalSession session(run({"V", "L", "E"}, {{"DISPLAY", display.name()}}));

  const std::string window = find_window(on_display);
  ASSERT_FALSE(window.empty()) << session.screen_text();

  // The picture at twice the size: cell (0, 0) is a 6 x 6 square, the box
  // cursor's white outline around its brown centre.
  std::optional<platform::RgbImage> picture;
  ASSERT_TRUE(eventually([&] {
    picture = window_picture(display, window);
    return picture && picture->width == 1280 && picture->height == 960 &&
           picture->at(0, 0) == kWhite;
  }));
  EXPECT_EQ(picture->at(2, 2), kBrown);
  EXPECT_EQ(picture->at(20, 20), kBlue);

  // F2 paints forest under the cursor, Right moves on and paints, F9 saves.
  run_command(on_display + "xdotool key --window " + window + " F2 Right F9");
  ASSERT_TRUE(eventually([&] {
    std::string saved = read("MAPFILE.GEN");
    return saved.size() == kMapBytes && saved[0] == 10 && saved[1] == 10;
  }));
  ASSERT_TRUE(eventually([&] {
    picture = window_picture(display, window);
    return picture && picture->at(2, 2) == kLightGreen && picture->at(8, 2) == kLightGreen;
  }));

  run_command(on_display + "xdotool key --window " + window + " Escape");
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 0);
  EXPECT_EQ(session.screen_text().find("Save map?"), std::string::npos);
  EXPECT_TRUE(same_terminal_modes(session.modes_at_start(), session.modes_now()));
}

// The window goes away with an edit unsaved: closed by the sysop, or with
// the whole desktop (its X server ends). Either way the run goes on in the
// terminal and asks there, so the edit is not lost.
// A machine without the development packages has libX11.so.6 but no
// libX11.so link: the program must find Xlib by the name it runs with.
struct WindowEnd {
  const char* name;
  bool whole_display;
  bool without_development_link;
};

class WindowEndTest : public QzmapgenGraphicsTest,
                      public ::testing::WithParamInterface<WindowEnd> {};

// The folder Xlib is in, as this test program loaded it; "" without it.
std::string xlib_folder() {
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (xlib == nullptr) return "";
  link_map* loaded = nullptr;
  std::string folder;
  if (dlinfo(xlib, RTLD_DI_LINKMAP, &loaded) == 0 && loaded != nullptr) {
    folder = std::filesystem::canonical(loaded->l_name).parent_path().string();
  }
  dlclose(xlib);
  return folder;
}

// The run in a mount namespace of its own in which Xlib's folder shows
// every file but the libX11.so link: links to them on a tmpfs laid over it.
SessionOptions without_development_link(SessionOptions options, const std::string& scratch,
                                        const std::string& folder) {
  const std::string script = R"(set -e
real="$1/real"; view="$1/view"; libs="$2"; shift 2
mkdir -p "$real" "$view"
mount --bind "$libs" "$real"
mount -t tmpfs qz-libs "$view"
ln -s "$real"/* "$view"/
rm -f "$view/libX11.so"
mount --bind "$view" "$libs"
if [ -e "$libs/libX11.so" ]; then echo "libX11.so is still there"; exit 99; fi
exec "$@")";
  std::vector<std::string> arguments = {
      "--mount", "--map-root-user", "/bin/sh", "-c",           script,
      "sh",      scratch,           folder,    options.program};
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  options.arguments = std::move(arguments);
  options.program = "unshare";
  return options;
}

bool mount_namespaces_here() {
  return test_support::run_command(
             "unshare --mount --map-root-user true 2>/dev/null && echo yes") == "yes\n";
}

TEST_P(WindowEndTest, LeadsToTheClosingQuestion) {
  write("MAPFILE.GEN", std::string(kMapBytes, 1));
  SessionOptions options = run({"V", "L", "E"}, {});
  if (GetParam().without_development_link) {
    const std::string folder = xlib_folder();
    if (folder.empty() || !mount_namespaces_here()) {
      GTEST_SKIP() << "needs Xlib and mount namespaces (unshare)";
    }
    options = without_development_link(options, file("libs").string(), folder);
  }
  test_support::XvfbDisplay display(1600, 1200);
  const std::string on_display = "DISPLAY=" + display.name() + " ";
  options.environment = {{"DISPLAY", display.name()}};
  TerminalSession session(options);
  const std::string window = find_window(on_display);
  ASSERT_FALSE(window.empty()) << session.screen_text();
  ASSERT_TRUE(eventually([&] {  // the editor is up: its cursor box is drawn
    auto picture = window_picture(display, window);
    return picture && picture->width == 1280 && picture->at(0, 0) == kWhite;
  }));
  run_command(on_display + "xdotool key --window " + window + " F6");  // paint, unsaved
  ASSERT_TRUE(eventually([&] {
    auto picture = window_picture(display, window);
    return picture && picture->at(2, 2) == kBrown;
  }));
  if (GetParam().whole_display) {
    display.end();
  } else {
    ASSERT_TRUE(test_support::ask_window_to_close(display.name(), std::stoul(window)));
  }
  ASSERT_TRUE(session.wait_for_text("Save map?")) << session.screen_text();
  session.send("y");
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 0);
  EXPECT_EQ(read("MAPFILE.GEN")[0], 6);
  EXPECT_EQ(session.screen_text().find("X connection"), std::string::npos);
  EXPECT_TRUE(same_terminal_modes(session.modes_at_start(), session.modes_now()));
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowEndTest,
                         ::testing::Values(WindowEnd{"WindowClosed", false, false},
                                           WindowEnd{"DisplayLost", true, false},
                                           WindowEnd{"DisplayLostWithoutTheDevelopmentLink", true,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QzmapgenGraphicsTest, WithoutADisplayTheViewIsDrawnInTheTerminal) {
  std::string map(kMapBytes, 1);
  for (int column = 0; column < 150; ++column) map[column] = 2;  // row 0 is land
  write("MAPFILE.GEN", map);
  SessionOptions options =
      run({"V", "L"}, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"COLORTERM", "truecolor"}});
  options.columns = 220;
  options.rows = 90;
  TerminalSession session(options);
  ASSERT_TRUE(session.wait_for_text("Press a key to end"));
  // Half-blocks: the upper half of the first cell is row 0's land, the lower
  // half the water of the rows below.
  TerminalCell first = session.cell(1, 1);
  EXPECT_EQ(first.text, "▀");
  EXPECT_EQ(first.foreground.rgb, (Rgb{0x00, 0xAA, 0x00}));
  EXPECT_EQ(first.background.rgb, (Rgb{0x00, 0x00, 0xAA}));

  session.send("x");
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 0);
  EXPECT_EQ(session.screen_text().find("▀"), std::string::npos);  // the text screen is back
  EXPECT_TRUE(same_terminal_modes(session.modes_at_start(), session.modes_now()));
}

TEST_F(QzmapgenGraphicsTest, HeadlessTheRealProgramWritesItsPictureToAFile) {
  std::string map(kMapBytes, 1);
  map[150 * 10 + 20] = 9;  // row 10, column 20: swamp
  write("MAPFILE.GEN", map);
  const std::string png = file("view.png").string();
  TerminalSession session(
      run({"V", "L", "E"}, {{"QZ_GRAPHICS", "headless"}, {"QZ_HEADLESS_PNG", png}}));
  std::optional<platform::RgbImage> picture;
  ASSERT_TRUE(eventually([&] {
    picture = test_support::read_png_file(png);
    return picture && picture->width == 640 && picture->height == 480;
  }));
  EXPECT_EQ(picture->at(20 * 3 + 1, 10 * 3 + 1), (platform::Rgb{0x55, 0x55, 0xFF}));
  EXPECT_EQ(picture->at(460, 200), (platform::Rgb{0, 0, 0}));
  session.send_key(Key::escape);
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(session.exit_code(), 0);
}

}  // namespace
}  // namespace e2e

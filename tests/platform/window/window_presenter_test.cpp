// The window presenter on a private X display: the picture a real window
// shows, the keys xdotool types into it, and closing it.
#include "window/window_presenter.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/graphics_presenter.h"
#include "pc/pc_palette.h"
#include "shell_command.h"
#include "window_capture.h"
#include "xvfb_display.h"

namespace platform {
namespace {

using Bytes = std::vector<int>;
using Clock = std::chrono::steady_clock;
using test_support::run_command;

class WindowPresenterTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    try {
      display_ = new test_support::XvfbDisplay(1600, 1200);
    } catch (const std::runtime_error& error) {
      start_error_ = error.what();
      return;
    }
    setenv("DISPLAY", display_->name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
  }
  static void TearDownTestSuite() {
    delete display_;
    display_ = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(display_, nullptr) << start_error_;
    unsetenv("QZ_SQUARE_PIXELS");
    set_window_close_key(27);
  }

  // An adapter in a mode, every page cleared to colour 0.
  static GraphicsAdapter adapter_in(VideoMode mode) {
    GraphicsAdapter adapter;
    adapter.mode = mode;
    adapter.width = 640;
    adapter.height = mode == VideoMode::ega_640x350 ? 350 : 480;
    const int pages = mode == VideoMode::ega_640x350 ? 2 : 1;
    adapter.pages.assign(pages, std::vector<uint8_t>(size_t(adapter.width) * adapter.height, 0));
    adapter.generation = 1;
    return adapter;
  }

  static void fill(GraphicsAdapter& adapter, int page, int left, int top, int right, int bottom,
                   uint8_t colour) {
    for (int y = top; y <= bottom; ++y) {
      for (int x = left; x <= right; ++x)
        adapter.pages[page][size_t(y) * adapter.width + x] = colour;
    }
    ++adapter.generation;
  }

  void open(const GraphicsAdapter& adapter) {
    window_ = open_window_presenter(adapter);
    ASSERT_NE(window_, nullptr) << "no window on " << display_->name();
    window_->show(adapter);
    id_ = find_window();
    ASSERT_NE(id_, 0u) << "the window did not appear";
  }

  // The id of the presenter's window, 0 when there is none.
  static unsigned long find_window() {
    return std::strtoul(
        run_command("xdotool search --onlyvisible --name '^Quorvanth$' 2>/dev/null").c_str(),
        nullptr, 10);
  }

  // Waits on the presenter's input_fd, as its owner does, and pumps what
  // arrives, until `done` or the time limit. Input that does not wake the
  // descriptor is never pumped.
  void pump_until(const std::function<bool()>& done,
                  std::chrono::milliseconds limit = std::chrono::seconds(5)) {
    const auto deadline = Clock::now() + limit;
    while (!done() && Clock::now() < deadline) {
      pollfd watch{window_->input_fd(), POLLIN, 0};
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      if (poll(&watch, 1, std::max(0, static_cast<int>(left.count()))) > 0) {
        window_->pump_input(keys_);
      }
    }
  }

  // The window's picture once `ready` holds for it (the window is drawn on
  // when the display says it is exposed, and may be resized meanwhile).
  RgbImage capture_when(const std::function<bool(const RgbImage&)>& ready) {
    RgbImage last;
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    do {
      pump_until([] { return false; }, std::chrono::milliseconds(50));
      if (auto capture = test_support::capture_window(display_->name(), id_)) {
        last = *capture;
        if (ready(last)) break;
      }
    } while (Clock::now() < deadline);
    return last;
  }

  std::string id_text() const { return std::to_string(id_); }

  Bytes queued() {
    Bytes out;
    while (!keys_.empty()) out.push_back(keys_.pop());
    return out;
  }

  static test_support::XvfbDisplay* display_;
  static std::string start_error_;
  std::unique_ptr<GraphicsPresenter> window_;
  unsigned long id_ = 0;
  KeyQueue keys_;
};

test_support::XvfbDisplay* WindowPresenterTest::display_ = nullptr;
std::string WindowPresenterTest::start_error_;

Rgb colour(int number) { return standard_colours()[number]; }

TEST_F(WindowPresenterTest, VgaPictureAtTwiceItsSize) {
  GraphicsAdapter adapter = adapter_in(VideoMode::vga_640x480);
  fill(adapter, 0, 0, 0, 449, 449, 1);       // the map area in water
  fill(adapter, 0, 30, 60, 59, 89, 10);      // a forest square
  fill(adapter, 0, 520, 330, 540, 350, 14);  // a yellow swatch
  ASSERT_NO_FATAL_FAILURE(open(adapter));
  RgbImage picture =
      capture_when([](const RgbImage& c) { return c.width == 1280 && c.at(1, 1) == colour(1); });
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 960);
  EXPECT_EQ(picture.at(0, 0), colour(1));
  EXPECT_EQ(picture.at(899, 899), colour(1));   // the map's last pixel, doubled
  EXPECT_EQ(picture.at(900, 899), colour(0));   // right of the map
  EXPECT_EQ(picture.at(60, 120), colour(10));   // the forest's first pixel
  EXPECT_EQ(picture.at(119, 179), colour(10));  // and its last
  EXPECT_EQ(picture.at(120, 179), colour(1));
  EXPECT_EQ(picture.at(1040, 660), colour(14));
  EXPECT_EQ(picture.at(1081, 701), colour(14));
  EXPECT_EQ(picture.at(1082, 702), colour(0));
  EXPECT_EQ(picture.at(1279, 959), colour(0));
}

TEST_F(WindowPresenterTest, EgaPictureStretchedToFourByThreeOnItsBackground) {
  GraphicsAdapter adapter = adapter_in(VideoMode::ega_640x350);
  adapter.background = 1;                // colour 0 shows blue
  fill(adapter, 1, 1, 1, 300, 150, 2);   // the map page's grid in land
  fill(adapter, 0, 0, 0, 639, 349, 13);  // the hidden help page
  adapter.visual_page = 1;
  ASSERT_NO_FATAL_FAILURE(open(adapter));
  RgbImage picture =
      capture_when([](const RgbImage& c) { return c.width == 1280 && c.at(1, 1) == colour(1); });
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 960);  // 350 lines shown as 480, twice
  // Line y of the page covers window lines y * 960 / 350 to (y + 1) * 960 / 350.
  EXPECT_EQ(picture.at(2, 3), colour(2));      // line 1 starts at 2.74
  EXPECT_EQ(picture.at(1, 2), colour(1));      // line 0, column 0: background
  EXPECT_EQ(picture.at(601, 412), colour(2));  // column 300, line 150 (411.4 to 414.2)
  EXPECT_EQ(picture.at(602, 412), colour(1));
  EXPECT_EQ(picture.at(300, 415), colour(1));  // line 151 starts at 414.2
  EXPECT_EQ(picture.at(1279, 959), colour(1));
}

TEST_F(WindowPresenterTest, EgaWithSquarePixelsWhenAsked) {
  setenv("QZ_SQUARE_PIXELS", "1", 1);
  GraphicsAdapter adapter = adapter_in(VideoMode::ega_640x350);
  fill(adapter, 0, 0, 349, 639, 349, 15);  // the last line
  ASSERT_NO_FATAL_FAILURE(open(adapter));
  RgbImage picture =
      capture_when([](const RgbImage& c) { return c.height == 700 && c.at(0, 699) == colour(15); });
  ASSERT_EQ(picture.width, 1280);
  ASSERT_EQ(picture.height, 700);
  EXPECT_EQ(picture.at(0, 697), colour(0));
  EXPECT_EQ(picture.at(1279, 698), colour(15));
}

TEST_F(WindowPresenterTest, ResizedWindowKeepsWholeScaleBetweenBlackBars) {
  GraphicsAdapter adapter = adapter_in(VideoMode::vga_640x480);
  fill(adapter, 0, 0, 0, 639, 479, 14);
  ASSERT_NO_FATAL_FAILURE(open(adapter));
  run_command("xdotool windowsize " + id_text() + " 1400 1000");
  RgbImage picture =
      capture_when([](const RgbImage& c) { return c.width == 1400 && c.at(60, 20) == colour(14); });
  ASSERT_EQ(picture.width, 1400);
  ASSERT_EQ(picture.height, 1000);
  EXPECT_EQ(picture.at(59, 500), colour(0));  // bar on the left
  EXPECT_EQ(picture.at(60, 20), colour(14));  // the picture from (60, 20), 1280 x 960
  EXPECT_EQ(picture.at(1339, 979), colour(14));
  EXPECT_EQ(picture.at(1340, 500), colour(0));  // bar on the right
  EXPECT_EQ(picture.at(700, 19), colour(0));    // above
  EXPECT_EQ(picture.at(700, 980), colour(0));   // below
}

TEST_F(WindowPresenterTest, ChangedPageShowsAfterTheNextShow) {
  GraphicsAdapter adapter = adapter_in(VideoMode::vga_640x480);
  ASSERT_NO_FATAL_FAILURE(open(adapter));
  capture_when([](const RgbImage& c) { return c.width == 1280; });
  fill(adapter, 0, 100, 100, 101, 101, 12);
  window_->show(adapter);
  RgbImage picture = capture_when([](const RgbImage& c) { return c.at(200, 200) == colour(12); });
  EXPECT_EQ(picture.at(200, 200), colour(12));
  EXPECT_EQ(picture.at(203, 203), colour(12));
  EXPECT_EQ(picture.at(204, 204), colour(0));
}

TEST_F(WindowPresenterTest, KeysTypedInTheWindowArriveAsDosBytes) {
  GraphicsAdapter adapter = adapter_in(VideoMode::vga_640x480);
  ASSERT_NO_FATAL_FAILURE(open(adapter));
  run_command(
      "xdotool key --window " + id_text() +
      " F2 Right Home Prior Next F10 Escape shift+2 a shift+a ampersand plus minus equal Return "
      "ctrl+a F12 Print");
  const Bytes expected{0,   60,  0,   77,  0,   71,  0,   73, 0, 81, 0,   68, 27,
                       '@', 'a', 'A', '&', '+', '-', '=', 13, 1, 0,  134, 0,  134};
  Bytes bytes;
  pump_until([&] {
    while (!keys_.empty()) bytes.push_back(keys_.pop());
    return bytes.size() >= expected.size();
  });
  EXPECT_EQ(bytes, expected);
}

volatile std::sig_atomic_t interrupted = 0;

TEST_F(WindowPresenterTest, CtrlCInTheWindowInterruptsAsInTheTerminal) {
  GraphicsAdapter adapter = adapter_in(VideoMode::vga_640x480);
  ASSERT_NO_FATAL_FAILURE(open(adapter));
  interrupted = 0;
  std::signal(SIGINT, [](int) { interrupted = 1; });
  run_command("xdotool key --window " + id_text() + " ctrl+c a");
  pump_until([&] { return !keys_.empty(); });
  std::signal(SIGINT, SIG_DFL);
  EXPECT_EQ(interrupted, 1);
  EXPECT_EQ(queued(), (Bytes{'a'}));  // and the key is not typed
}

TEST_F(WindowPresenterTest, ClosingTheWindowIsTheCloseKeyOnce) {
  set_window_close_key('Q');
  GraphicsAdapter adapter = adapter_in(VideoMode::ega_640x350);
  ASSERT_NO_FATAL_FAILURE(open(adapter));
  ASSERT_TRUE(test_support::ask_window_to_close(display_->name(), id_));
  pump_until([&] { return !keys_.empty(); });
  EXPECT_EQ(queued(), (Bytes{'Q'}));
  EXPECT_EQ(find_window(), 0u) << "the window is still there";
  // Closed for good: showing does nothing and the descriptor stays quiet.
  fill(adapter, 0, 0, 0, 9, 9, 4);
  window_->show(adapter);
  pollfd watch{window_->input_fd(), POLLIN, 0};
  EXPECT_EQ(poll(&watch, 1, 200), 0);
  window_->pump_input(keys_);
  EXPECT_TRUE(keys_.empty());
}

TEST_F(WindowPresenterTest, OpensAgainAfterClosing) {
  GraphicsAdapter adapter = adapter_in(VideoMode::ega_640x350);
  for (int visit = 0; visit < 3; ++visit) {
    ASSERT_NO_FATAL_FAILURE(open(adapter)) << "visit " << visit;
    run_command("xdotool key --window " + id_text() + " q");
    pump_until([&] { return !keys_.empty(); });
    EXPECT_EQ(queued(), (Bytes{'q'})) << "visit " << visit;
    window_.reset();
    EXPECT_EQ(find_window(), 0u) << "visit " << visit;
  }
}

TEST(WindowPresenterWithoutDisplay, IsNotOpened) {
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  GraphicsAdapter adapter;
  adapter.mode = VideoMode::vga_640x480;
  adapter.width = 640;
  adapter.height = 480;
  adapter.pages.assign(1, std::vector<uint8_t>(640 * 480, 0));
  EXPECT_EQ(open_window_presenter(adapter), nullptr);
}

TEST(WindowPresenterWithoutDisplay, IsNotOpenedWhenTheDisplayCannotBeReached) {
  setenv("DISPLAY", ":999999", 1);
  unsetenv("WAYLAND_DISPLAY");
  GraphicsAdapter adapter;
  adapter.mode = VideoMode::vga_640x480;
  adapter.width = 640;
  adapter.height = 480;
  adapter.pages.assign(1, std::vector<uint8_t>(640 * 480, 0));
  EXPECT_EQ(open_window_presenter(adapter), nullptr);
}

}  // namespace
}  // namespace platform

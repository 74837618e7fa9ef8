#include "dos/screenshot.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "clean_machine.h"
#include "dos/bgi.h"
#include "dos/console.h"
#include "dos/ega_screen.h"
#include "dos/keyboard.h"
#include "dos/video_mode.h"
#include "pc/graphics_adapter.h"
#include "pc/key_queue.h"
#include "pc/pc_fonts.h"
#include "pc/pc_palette.h"
#include "pc/text_screen.h"
#include "png_reading.h"
#include "scratch_directory.h"
#include "session/headless_presenter.h"

namespace {

namespace fs = std::filesystem;
using platform::standard_colours;

class ScreenshotTest : public ::testing::Test {
 protected:
  void SetUp() override { test_support::use_clean_machine(); }
  void TearDown() override { platform::set_video_mode(platform::VideoMode::text); }

  test_support::ScratchDirectory scratch_{"qz-graphics"};
};

void write_file(const char* name, const char* content) { std::ofstream(name) << content; }

std::string file_content(const char* name) {
  std::ifstream in(name);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(ScreenshotTest, ShotsTakeTheNextFreeNumber) {
  EXPECT_EQ(platform::save_screenshot(), "QZSHOT00.PNG");
  EXPECT_EQ(platform::save_screenshot(), "QZSHOT01.PNG");
  EXPECT_TRUE(fs::exists("QZSHOT00.PNG"));
  EXPECT_TRUE(fs::exists("QZSHOT01.PNG"));
}

TEST_F(ScreenshotTest, AnExistingNameInAnyCaseIsTakenAndKept) {
  write_file("qzshot00.png", "the sysop's own file");
  EXPECT_EQ(platform::save_screenshot(), "QZSHOT01.PNG");
  EXPECT_EQ(file_content("qzshot00.png"), "the sysop's own file");
  EXPECT_FALSE(fs::exists("QZSHOT00.PNG"));
}

TEST_F(ScreenshotTest, WhenAllHundredNamesAreTakenNothingIsWritten) {
  for (int number = 0; number < 100; ++number) {
    char name[16];
    std::snprintf(name, sizeof name, "QZSHOT%02d.PNG", number);
    write_file(name, "taken");
  }
  EXPECT_EQ(platform::save_screenshot(), std::nullopt);
  EXPECT_EQ(file_content("QZSHOT99.PNG"), "taken");
}

TEST_F(ScreenshotTest, ADirectoryThatCannotBeWrittenGivesNoShotAndNoCrash) {
  fs::permissions(scratch_.path(), fs::perms(0755));
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // As an unprivileged user the root-owned scratch directory is read-only.
    const passwd* nobody = getpwnam("nobody");
    if (nobody == nullptr || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(3);
    if (access(".", W_OK) == 0) _exit(4);
    _exit(platform::save_screenshot() ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(fs::is_empty(scratch_.path()));
}

TEST_F(ScreenshotTest, TheTextScreenIsShotAt720x400InItsCellColours) {
  auto& screen = platform::text_screen();
  screen.at(1, 1) = {'A', 0x1E};    // yellow on blue
  screen.at(2, 1) = {196, 0x4F};    // ─, white on red: joins into the ninth column
  screen.at(80, 25) = {'Z', 0x70};  // black on light grey
  auto name = platform::save_screenshot();
  ASSERT_TRUE(name);
  auto image = test_support::read_png_file(*name);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 720);
  ASSERT_EQ(image->height, 400);

  const uint8_t* a = platform::kFont8x16['A'];
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(image->at(x, y), standard_colours()[a[y] & (0x80 >> x) ? 14 : 1]);
    }
    EXPECT_EQ(image->at(8, y), standard_colours()[1]) << "ninth column of a letter, row " << y;
    bool line_row = platform::kFont8x16[196][y] == 0xFF;
    EXPECT_EQ(image->at(17, y), standard_colours()[line_row ? 15 : 4]) << "ninth column of ─";
  }
  EXPECT_EQ(image->at(719, 399), standard_colours()[7]);
  EXPECT_EQ(image->at(30, 30), standard_colours()[0]);  // an untouched cell
}

TEST_F(ScreenshotTest, TheEgaScreenIsShotAtItsNative640x350) {
  ega::screen_mode();
  ega::set_pages(0, 1);
  ega::pset(3, 3, 10);  // on the hidden page
  ega::set_pages(1, 1);
  ega::set_colours(14, 1);
  ega::pset(2, 2, 12);
  auto name = platform::save_screenshot();
  ASSERT_TRUE(name);
  auto image = test_support::read_png_file(*name);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 640);
  EXPECT_EQ(image->height, 350);
  EXPECT_EQ(image->at(2, 2), standard_colours()[12]);
  EXPECT_EQ(image->at(3, 3), standard_colours()[1]);
}

TEST_F(ScreenshotTest, TheVgaScreenIsShotAt640x480) {
  int driver = VGA, mode = VGAHI;
  initgraph(&driver, &mode, "");
  setcolor(15);
  rectangle(0, 0, 639, 479);
  auto image = test_support::read_png_file(platform::save_screenshot().value_or(""));
  ASSERT_TRUE(image);
  EXPECT_EQ(image->width, 640);
  EXPECT_EQ(image->height, 480);
  EXPECT_EQ(image->at(639, 479), standard_colours()[15]);
  EXPECT_EQ(image->at(1, 1), standard_colours()[0]);
}

TEST_F(ScreenshotTest, F12TakesAShotAndNeverReachesTheProgram) {
  auto& keys = platform::key_queue();
  keys.push_extended(134);
  keys.push_byte('x');
  keys.push_extended(134);
  keys.push_extended(72);
  EXPECT_EQ(getch(), 'x');
  EXPECT_EQ(getch(), 0);
  EXPECT_EQ(getch(), 72);
  EXPECT_TRUE(fs::exists("QZSHOT00.PNG"));
  EXPECT_TRUE(fs::exists("QZSHOT01.PNG"));
}

TEST_F(ScreenshotTest, AnF12AloneIsNoKeyForKbhit) {
  platform::key_queue().push_extended(134);
  EXPECT_FALSE(kbhit());
  EXPECT_TRUE(fs::exists("QZSHOT00.PNG"));
}

}  // namespace

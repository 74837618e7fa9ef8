#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "display/presenter.h"
#include "mapgen/globals.h"
#include "mapgen/qzmapgen.h"
#include "pc/graphics_adapter.h"
#include "pc/key_queue.h"
#include "pc/keys.h"
#include "pc/text_screen.h"
#include "session/display_session.h"
#include "session/headless_presenter.h"
#include "session/plain_presenter.h"
#include "test_support.h"

namespace {

using mapgen::qz;
using mapgen_test::MapgenTest;
using mapgen_test::queue_keys;
using mapgen_test::read_file;

using platform::keys::kEsc;
using platform::keys::kF2;
using platform::keys::kF3;
using platform::keys::kF9;
using platform::keys::kRight;

int run(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "qzmapgen");
  return mapgen::qzmapgen_main(static_cast<int>(arguments.size()), arguments.data());
}

std::string map_bytes() {
  return std::string(reinterpret_cast<const char*>(qz.map.cells.data()), qz.map.cells.size());
}

class RunTest : public MapgenTest {
 protected:
  // A fresh machine for a further run in the same test.
  static void use_clean_machine_here() { test_support::use_clean_machine(); }
};

TEST_F(RunTest, GenerateAndAutoSaveWritesTheMapWithoutAView) {
  EXPECT_EQ(run({"g", "a"}), 0);
  EXPECT_EQ(read_file("MAPFILE.GEN"), map_bytes());
  EXPECT_NE(mapgen_test::screen_row(2).find("Quorvanth Map Generator"), std::string::npos);
  EXPECT_EQ(mapgen_test::screen_text(47, 19, 5), "    0");
  EXPECT_EQ(platform::text_screen().cursor_shape, platform::CursorShape::normal);
}

struct PromptCase {
  const char* name;
  std::vector<int> answer;
  bool saves;
};

// clang-format off
const PromptCase kPromptCases[] = {
  {"y",        {'y'},     true},
  {"Y",        {'Y'},     true},
  {"n",        {'n'},     false},
  {"N",        {'N'},     false},
  {"enter",    {'\r'},    false},
  {"escape",   {kEsc},    false},
  {"extended", {0, 21},   false},  // scan code 21 is the Y key's
};
// clang-format on

class ClosingPrompt : public RunTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(ClosingPrompt, SavesAGeneratedMapOnlyOnY) {
  queue_keys({'Q'});
  for (int key : GetParam().answer) queue_keys({key});
  EXPECT_EQ(run({"G"}), 0);
  EXPECT_EQ(mapgen_test::screen_text(1, 3, 13), "   Save map? ");
  EXPECT_EQ(mapgen_test::colour_at(4, 3), 10);
  EXPECT_EQ(std::filesystem::exists("MAPFILE.GEN"), GetParam().saves);
  if (GetParam().saves) {
    EXPECT_EQ(read_file("MAPFILE.GEN"), map_bytes());
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ClosingPrompt, ::testing::ValuesIn(kPromptCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunTest, LoadAndEditWithoutChangesEndsWithoutThePrompt) {
  const std::string saved_map(grid::kMapCells, '\x02');
  mapgen_test::write_file("MAPFILE.GEN", saved_map);
  queue_keys({kEsc});
  EXPECT_EQ(run({"L", "E"}), 0);
  EXPECT_EQ(mapgen_test::whole_screen(), std::string(25, '\n')) << "cleared, no prompt";
  EXPECT_EQ(map_bytes(), saved_map);
}

TEST_F(RunTest, F9SavesAFreshlyGeneratedMap) {
  queue_keys({0, kF9, kEsc});
  EXPECT_EQ(run({"G", "E"}), 0);
  EXPECT_EQ(read_file("MAPFILE.GEN"), map_bytes());
  EXPECT_EQ(mapgen_test::whole_screen().find("Save map?"), std::string::npos);
}

TEST_F(RunTest, LoadingAMissingMapShowsAnEmptyMap) {
  std::string first_row;
  platform::use_headless_display([&](const platform::TextScreen&, platform::KeyQueue& keys) {
    first_row = mapgen_test::screen_text(1, 1, 70);
    keys.push_byte('Q');
  });
  EXPECT_EQ(run({"L"}), 0);
  EXPECT_EQ(first_row, std::string(70, '.'));
  EXPECT_FALSE(std::filesystem::exists("MAPFILE.GEN"));
}

TEST_F(RunTest, FailedEditorSaveStillAsksAtTheEnd) {
  chmod(directory().c_str(), 0755);
  int status = mapgen_test::run_as_nobody([&] {
    queue_keys({0, kF2, 0, kF9, kEsc, 'n'});
    int result = run({"L", "E"});
    return result == 0 && mapgen_test::screen_text(1, 3, 13) == "   Save map? " ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
}

// A failed "Save map?" says why and asks again: the work is not lost. Giving
// up then ends with status 1, since the map asked for was not written.
TEST_F(RunTest, AFailedFinalSaveSaysWhyAndAsksAgain) {
  chmod(directory().c_str(), 0755);
  int status = mapgen_test::run_as_nobody([&] {
    queue_keys({'Q', 'y', 'n'});
    int result = run({"G"});
    bool told = mapgen_test::screen_row(5) == "  Unable to open output file for write..." &&
                mapgen_test::screen_row(6) == "  MAPFILE.GEN: its folder .: Permission denied." &&
                mapgen_test::screen_text(1, 8, 14) == "   Save map? n" &&
                mapgen_test::colour_at(4, 8) == 10;
    return result == 1 && told ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_FALSE(std::filesystem::exists("MAPFILE.GEN"));
}

TEST_F(RunTest, AFinalSaveThatFailedCanSucceedWhenAskedAgain) {
  int status = mapgen_test::run_in_child([&] {
    // A file size limit below the map makes the first write fail; the
    // sysop then makes room, as it were, and says Y again.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    bool told = false;
    platform::use_headless_display([&](const platform::TextScreen&, platform::KeyQueue& keys) {
      told = mapgen_test::screen_row(5) == "  Unable to write MAPFILE.GEN: File too large...";
      limit.rlim_cur = RLIM_INFINITY;
      setrlimit(RLIMIT_FSIZE, &limit);
      keys.push_byte(told ? 'y' : 'n');
    });
    queue_keys({'Q', 'y'});
    int result = run({"G"});
    return result == 0 && told && read_file("MAPFILE.GEN") == map_bytes() ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
}

// MAPFILE.GEN is there but cannot be read: the message and its reason stay
// until a key is pressed, then the empty map is shown as before.
TEST_F(RunTest, AMapThatCannotBeReadIsToldUntilAKeyIsPressed) {
  for (auto arguments : {std::vector<const char*>{"L"}, {"V", "L"}}) {
    qz = {};
    use_clean_machine_here();
    ASSERT_EQ(mkfifo("MAPFILE.GEN", 0666), 0);
    std::vector<std::string> seen;
    platform::use_headless_display([&](const platform::TextScreen&, platform::KeyQueue& keys) {
      seen.push_back(mapgen_test::whole_screen());
      keys.push_byte(seen.size() == 1 ? ' ' : 'Q');
    });
    EXPECT_EQ(run(arguments), 0);
    ASSERT_EQ(seen.size(), 2u);
    // At the cursor, where the title frame left it.
    EXPECT_NE(seen[0].find("  Unable to open MAPFILE.GEN file for READING..."), std::string::npos)
        << seen[0];
    EXPECT_NE(seen[0].find("\n  MAPFILE.GEN: it is a named pipe.\n\n  Press a key to go on..."),
              std::string::npos);
    EXPECT_EQ(seen[1].find("Unable to open"), std::string::npos) << "the view came after the key";
    EXPECT_TRUE(std::filesystem::is_fifo("MAPFILE.GEN"));
    std::filesystem::remove("MAPFILE.GEN");
  }
}

TEST_F(RunTest, AMissingMapIsNotWaitedOn) {
  queue_keys({'Q'});
  EXPECT_EQ(run({"L"}), 0);
  EXPECT_TRUE(platform::key_queue().empty());
}

struct ReplaceCase {
  const char* name;
  std::vector<const char*> arguments;
  std::vector<int> keys;  // after the key that ends the load message
  bool replaced;
  int status;
};

// clang-format off
const ReplaceCase kReplaceCases[] = {
  {"f9_y",                 {"L", "E"},      {0, kF2, 0, kF9, 'y', kEsc},                  true,  0},
  {"f9_n_then_prompt_n",   {"L", "E"},      {0, kF2, 0, kF9, 'n', kEsc, 'y', 'n'},         false, 0},
  {"f9_extended_key",      {"L", "E"},      {0, kF2, 0, kF9, 0, 21, kEsc, 'n'},            false, 0},
  {"f9_enter",             {"L", "E"},      {0, kF2, 0, kF9, '\r', kEsc, 'n'},             false, 0},
  {"prompt_y_y",           {"L", "E"},      {0, kF2, kEsc, 'y', 'Y'},                      true,  0},
  {"prompt_y_escape",      {"L", "E"},      {0, kF2, kEsc, 'y', kEsc},                     false, 0},
  {"vga_f9_y",             {"V", "L", "E"}, {0, kF2, 0, kF9, 'y', kEsc},                  true,  0},
  {"vga_f9_n_then_prompt", {"V", "L", "E"}, {0, kF2, 0, kF9, 'n', kEsc, 'y', 'n'},         false, 0},
  {"vga_prompt_y_y",       {"V", "L", "E"}, {0, kF2, kEsc, 'y', 'y'},                      true,  0},
  // Once replaced, the map is the program's own: later saves do not ask.
  {"f9_y_then_f9",         {"L", "E"},      {0, kF2, 0, kF9, 'y', 0, kF3, 0, kF9, kEsc},   true,  0},
  {"vga_f9_y_then_f9",     {"V", "L", "E"}, {0, kF2, 0, kF9, 'y', 0, kF3, 0, kF9, kEsc},   true,  0},
};
// clang-format on

class ReplacingAnUnreadMap : public RunTest, public ::testing::WithParamInterface<ReplaceCase> {};

// A link to a map that is not there (a share not mounted, say): a save would
// create the file it points at, so it is asked first; only Y writes.
TEST_P(ReplacingAnUnreadMap, OnlyAnExplicitYReplacesIt) {
  ASSERT_EQ(symlink("maps/world.gen", "MAPFILE.GEN"), 0);
  std::filesystem::create_directory("maps");
  queue_keys({' '});
  for (int key : GetParam().keys) queue_keys({key});
  EXPECT_EQ(run(GetParam().arguments), GetParam().status);
  EXPECT_TRUE(platform::key_queue().empty()) << "every key was read as what it was meant for";
  EXPECT_TRUE(std::filesystem::is_symlink("MAPFILE.GEN"));
  EXPECT_EQ(std::filesystem::exists("maps/world.gen"), GetParam().replaced);
  if (GetParam().replaced) {
    EXPECT_EQ(read_file("maps/world.gen"), map_bytes());
  }
}

INSTANTIATE_TEST_SUITE_P(Answers, ReplacingAnUnreadMap, ::testing::ValuesIn(kReplaceCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunTest, TheQuestionNamesTheFileAndSaysItsContentWouldBeReplaced) {
  ASSERT_EQ(mkfifo("MAPFILE.GEN", 0666), 0);
  std::string asked, after;
  bool load_message_seen = false;
  platform::use_headless_display([&](const platform::TextScreen&, platform::KeyQueue& keys) {
    if (!load_message_seen) {
      load_message_seen = true;
      for (int key : {int(' '), 0, int(kF2), 0, int(kF9)}) keys.push_byte(uint8_t(key));
    } else if (asked.empty()) {
      asked = mapgen_test::screen_row(22) + "\n" + mapgen_test::screen_row(23);
      keys.push_byte('n');
    } else {
      after = mapgen_test::screen_row(22) + mapgen_test::screen_row(23);
      keys.push_byte(kEsc);
      keys.push_byte('n');
    }
  });
  EXPECT_EQ(run({"L", "E"}), 0);
  EXPECT_EQ(asked,
            "  MAPFILE.GEN could not be read: its content would be replaced.\n"
            "  Replace MAPFILE.GEN (Y/N)?");
  EXPECT_EQ(after, "") << "the question goes once answered";
  EXPECT_TRUE(std::filesystem::is_fifo("MAPFILE.GEN"));
}

TEST_F(RunTest, TheVgaQuestionStandsBelowTheGridAndIsWipedOnceAnswered) {
  ASSERT_EQ(mkfifo("MAPFILE.GEN", 0666), 0);
  const platform::GraphicsAdapter& adapter = platform::graphics_adapter();
  auto lit_in_strip = [&] {
    int lit = 0;
    for (int y = 452; y < 480; ++y) {
      for (int x = 0; x < 640; ++x) lit += adapter.pages[0][size_t(y) * 640 + size_t(x)] != 0;
    }
    return lit;
  };
  int lit_while_asked = 0, lit_after = -1;
  bool load_message_seen = false;
  platform::use_headless_display([&](const platform::TextScreen&, platform::KeyQueue& keys) {
    if (!load_message_seen) {
      load_message_seen = true;
      for (int key : {int(' '), 0, int(kF2), 0, int(kF9)}) keys.push_byte(uint8_t(key));
    } else if (lit_while_asked == 0) {
      lit_while_asked = lit_in_strip();
      keys.push_byte('n');
    } else {
      lit_after = lit_in_strip();
      keys.push_byte(kEsc);
      keys.push_byte('n');
    }
  });
  EXPECT_EQ(run({"V", "L", "E"}), 0);
  EXPECT_GT(lit_while_asked, 0);
  EXPECT_EQ(lit_after, 0);
}

// A display that can show text but no graphics, like a pipe.
class TextOnlyPresenter : public platform::HeadlessPresenter {
 public:
  bool can_show_graphics() const override { return false; }
};

TEST_F(RunTest, WithoutGraphicsTheVgaViewIsRefusedBeforeAnythingIsShown) {
  mapgen_test::write_file("MAPFILE.GEN", std::string(grid::kMapCells, '\x01'));
  for (auto arguments : {std::vector<const char*>{"V", "L"}, {"V", "G"}, {"v", "L", "E"}}) {
    qz = {};
    platform::text_screen() = platform::TextScreen{};
    platform::install_presenter(std::make_unique<TextOnlyPresenter>());
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(arguments), 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "QZMAPGEN cannot show graphics here: no desktop display and no terminal. Run it in "
              "a terminal or on a desktop, or leave out V.\n");
    EXPECT_FALSE(platform::text_screen().full_screen);
    EXPECT_EQ(platform::graphics_adapter().mode, platform::VideoMode::text);
  }
  EXPECT_EQ(read_file("MAPFILE.GEN"), std::string(grid::kMapCells, '\x01'));
}

TEST_F(RunTest, VgaViewEndsOnAnyKeyBackInText) {
  mapgen_test::write_file("MAPFILE.GEN", std::string(grid::kMapCells, '\x02'));
  platform::GraphicsAdapter& adapter = platform::graphics_adapter();
  platform::VideoMode shown = platform::VideoMode::text;
  int land_pixel = -1;
  platform::use_headless_display([&](const platform::TextScreen&, platform::KeyQueue& keys) {
    shown = adapter.mode;
    land_pixel = adapter.pages[0][0];
    keys.push_byte(' ');
  });
  EXPECT_EQ(run({"V", "L"}), 0);
  EXPECT_EQ(shown, platform::VideoMode::vga_640x480);
  EXPECT_EQ(land_pixel, 2);
  EXPECT_EQ(adapter.mode, platform::VideoMode::text);
  EXPECT_EQ(mapgen_test::whole_screen(), std::string(25, '\n')) << "cleared, no prompt";
}

// The view ends on the whole key, so an arrow's scan code cannot answer the
// question that follows.
TEST_F(RunTest, ArrowKeyEndingTheVgaViewLeavesTheQuestionToTheSysop) {
  queue_keys({0, 80, 'y'});
  EXPECT_EQ(run({"V", "G"}), 0);
  EXPECT_EQ(mapgen_test::screen_text(1, 3, 14), "   Save map? y");
  EXPECT_EQ(read_file("MAPFILE.GEN"), map_bytes());
}

TEST_F(RunTest, VgaEditorPaintsSavesAndClosesGraphics) {
  mapgen_test::write_file("MAPFILE.GEN", std::string(grid::kMapCells, '\x02'));
  queue_keys({0, kRight, 0, kF2, 0, kF9, kEsc});
  EXPECT_EQ(run({"V", "L", "E"}), 0);
  std::string expected(grid::kMapCells, '\x02');
  expected[1] = '\x0a';
  EXPECT_EQ(read_file("MAPFILE.GEN"), expected);
  EXPECT_EQ(platform::graphics_adapter().mode, platform::VideoMode::text);
  EXPECT_EQ(mapgen_test::whole_screen(), std::string(25, '\n')) << "saved, so no prompt";
}

TEST_F(RunTest, FailedVgaEditorSaveStillAsksAtTheEnd) {
  chmod(directory().c_str(), 0755);
  int status = mapgen_test::run_as_nobody([&] {
    queue_keys({0, kF2, 0, kF9, kEsc, 'n'});
    int result = run({"V", "L", "E"});
    return result == 0 && mapgen_test::screen_text(1, 3, 13) == "   Save map? " ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
}

TEST_F(RunTest, VgaGenerateAndAutoSaveWorks) {
  EXPECT_EQ(run({"V", "G", "A"}), 0);
  EXPECT_EQ(mapgen_test::screen_text(24, 8, 3), "VGA");
  EXPECT_TRUE(std::filesystem::exists("MAPFILE.GEN"));
}

class WithoutTerminal : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    output_ = std::tmpfile();
    platform::install_presenter(std::make_unique<platform::PlainPresenter>(output_));
  }
  void TearDown() override {
    std::fclose(output_);
    RunTest::TearDown();
  }

 private:
  std::FILE* output_ = nullptr;
};

TEST_F(WithoutTerminal, ViewsAreRefusedAndNothingChanges) {
  for (auto arguments : {std::vector<const char*>{"G"}, {"G", "E"}, {"L"}, {"L", "E"}}) {
    qz = {};
    EXPECT_EQ(run(arguments), 1);
  }
  EXPECT_FALSE(std::filesystem::exists("MAPFILE.GEN"));
}

TEST_F(WithoutTerminal, GenerateAndAutoSaveStillWorks) {
  EXPECT_EQ(run({"G", "A"}), 0);
  EXPECT_TRUE(std::filesystem::exists("MAPFILE.GEN"));
}

}  // namespace

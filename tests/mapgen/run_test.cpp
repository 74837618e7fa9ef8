#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "display/presenter.h"
#include "mapgen/globals.h"
#include "mapgen/qzmapgen.h"
#include "pc/graphics_adapter.h"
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
using platform::keys::kF9;
using platform::keys::kRight;

int run(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "qzmapgen");
  return mapgen::qzmapgen_main(static_cast<int>(arguments.size()), arguments.data());
}

std::string map_bytes() {
  return std::string(reinterpret_cast<const char*>(qz.map.cells.data()), qz.map.cells.size());
}

class RunTest : public MapgenTest {};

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

TEST_F(RunTest, FailedFinalSaveEndsWithStatus1) {
  chmod(directory().c_str(), 0755);
  int status = mapgen_test::run_as_nobody([&] {
    queue_keys({'Q', 'y'});
    int result = run({"G"});
    bool told = mapgen_test::screen_row(5) == "  Unable to open output file for write...";
    return result == 1 && told ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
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

// LoadMapFile and SaveMapPrompt on real files in the test's directory.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "editor/globals.h"
#include "editor/map_cells.h"
#include "editor/map_editor.h"
#include "grid/terrain_grid.h"
#include "map_editor_test_support.h"
#include "pc/key_queue.h"

namespace map_editor_test {
namespace {

std::string grid_bytes() {
  const grid::TerrainGrid& map = qzedit::state.map;
  return std::string(reinterpret_cast<const char*>(map.cells.data()), map.cells.size());
}

std::string all_codes() {
  std::string bytes;
  for (int i = 0; i < kMapBytes; ++i) bytes += static_cast<char>(i % 256);
  return bytes;
}

struct LoadCase {
  const char* name;
  std::optional<std::string> file;  // nothing: no MAPFILE.BAK
  std::string grid;
  std::string file_after;
};

class LoadMapFileTest : public MapEditorTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadMapFileTest, FillsTheGridAndCreatesOnlyAMissingOrEmptyFile) {
  const LoadCase& c = GetParam();
  if (c.file) write_file("MAPFILE.BAK", *c.file);
  std::string reason;
  EXPECT_TRUE(qzedit::LoadMapFile(reason));
  EXPECT_EQ(grid_bytes(), c.grid);
  EXPECT_EQ(read_file("MAPFILE.BAK"), c.file_after);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Files, LoadMapFileTest, ::testing::Values(
  LoadCase{"Missing", std::nullopt, map_bytes(1), map_bytes(1)},
  LoadCase{"Empty", "", map_bytes(1), map_bytes(1)},
  LoadCase{"HundredBytes", map_bytes(2, 100), map_bytes(2, 100) + map_bytes(1, kMapBytes - 100),
           map_bytes(2, 100)},
  LoadCase{"RowAndAHalf", map_bytes(10, 225), map_bytes(10, 225) + map_bytes(1, kMapBytes - 225),
           map_bytes(10, 225)},
  LoadCase{"EveryCode", all_codes(), all_codes(), all_codes()},
  LoadCase{"Longer", map_bytes(6) + "tail", map_bytes(6), map_bytes(6) + "tail"}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct UnloadableCase {
  const char* name;
  std::function<void()> make;
  bool as_nobody;  // for the permissions that root would not meet
  const char* reason;
};

class UnloadableFileTest : public MapEditorTest,
                           public ::testing::WithParamInterface<UnloadableCase> {};

// The visit ends before the edit loop with a sentence naming the file, and
// the entry is left as it was.
TEST_P(UnloadableFileTest, SaysWhyAndLeavesTheEntryAlone) {
  const UnloadableCase& c = GetParam();
  c.make();
  const auto entry_before = std::filesystem::symlink_status("MAPFILE.BAK").type();
  auto load = [&c] {
    std::string reason;
    return !qzedit::LoadMapFile(reason) && reason == c.reason ? 0 : 1;
  };
  EXPECT_EQ(c.as_nobody ? run_as_nobody(load) : load(), 0);
  EXPECT_EQ(std::filesystem::symlink_status("MAPFILE.BAK").type(), entry_before);
}

void make_unreadable() {
  write_file("MAPFILE.BAK", map_bytes(2));
  chmod("MAPFILE.BAK", 0);
  chmod(".", 0755);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Entries, UnloadableFileTest, ::testing::Values(
  UnloadableCase{"Directory", [] { std::filesystem::create_directory("MAPFILE.BAK"); }, false,
                 "Could not read MAPFILE.BAK: it is a directory"},
  UnloadableCase{"Pipe", [] { mkfifo("MAPFILE.BAK", 0666); }, false,
                 "Could not read MAPFILE.BAK: it is a named pipe"},
  UnloadableCase{"Device", [] { std::filesystem::create_symlink("/dev/zero", "MAPFILE.BAK"); },
                 false, "Could not read MAPFILE.BAK: it is a device"},
  UnloadableCase{"DanglingLink", [] { std::filesystem::create_symlink("gone.map", "MAPFILE.BAK"); },
                 false, "Could not read MAPFILE.BAK: it links to gone.map, which does not exist"},
  UnloadableCase{"NoReadPermission", make_unreadable, true,
                 "Could not read MAPFILE.BAK: Permission denied"},
  UnloadableCase{"MissingInAFolderThatTakesNoFile",
                 [] { chmod(".", 0555); }, true,
                 "Could not create MAPFILE.BAK: its folder .: Permission denied"}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

struct AnswerCase {
  const char* name;
  std::vector<int> key_bytes;
  bool saves;
};

class SaveMapPromptTest : public MapEditorTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(SaveMapPromptTest, AnythingButNSaves) {
  write_file("MAPFILE.BAK", map_bytes(1));
  qzedit::AllocateGrid(2);
  for (int byte : GetParam().key_bytes) queue_keys({byte});
  qzedit::SaveMapPrompt();
  EXPECT_EQ(read_file("MAPFILE.BAK"), map_bytes(GetParam().saves ? 2 : 1));
  EXPECT_EQ(screen_row(1), "Save changes (Y/n)?");
  EXPECT_EQ(colour_at(1, 1), 14);
  // The scan code of an extended answer is not left for the Setup dialog.
  EXPECT_TRUE(platform::key_queue().empty());
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, SaveMapPromptTest, ::testing::Values(
  AnswerCase{"Enter", {'\r'},    true},
  AnswerCase{"Y",     {'Y'},     true},
  AnswerCase{"y",     {'y'},     true},
  AnswerCase{"Esc",   {27},      true},
  AnswerCase{"Digit", {'7'},     true},
  AnswerCase{"F2",    {0, kF2},  true},
  AnswerCase{"n",     {'n'},     false},
  AnswerCase{"N",     {'N'},     false}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(MapEditorTest, ASaveKeepsTheBytesBeyondTheMap) {
  write_file("MAPFILE.BAK", map_bytes(1) + "beyond the map");
  std::string reason;
  ASSERT_TRUE(qzedit::LoadMapFile(reason));
  qzedit::state.map.at(149, 149) = grid::kSwamp;  // row 150, column 150
  queue_text("Y");
  qzedit::SaveMapPrompt();
  EXPECT_EQ(read_file("MAPFILE.BAK"), map_bytes(1, kMapBytes - 1) + "\x09" + "beyond the map");
}

TEST_F(MapEditorTest, EveryByteValueComesBackFromALoadAndASave) {
  write_file("MAPFILE.BAK", all_codes() + "tail");
  std::string reason;
  ASSERT_TRUE(qzedit::LoadMapFile(reason));
  queue_text("Y");
  qzedit::SaveMapPrompt();
  EXPECT_EQ(read_file("MAPFILE.BAK"), all_codes() + "tail");
}

// Whatever lies beyond the map is copied as it is, holes as holes, without
// being read into memory.
TEST_F(MapEditorTest, ASaveKeepsAHugeSparseTailSparse) {
  constexpr off_t kSize = off_t{2} << 30;
  write_file("MAPFILE.BAK", map_bytes(1));
  {
    std::ofstream file("MAPFILE.BAK", std::ios::binary | std::ios::in);
    file.seekp(kSize - 4);
    file << "tail";
  }
  std::string reason;
  ASSERT_TRUE(qzedit::LoadMapFile(reason));
  qzedit::state.map.at(0, 0) = grid::kLand;  // row 1, column 1
  queue_text("Y");
  qzedit::SaveMapPrompt();
  EXPECT_EQ(std::filesystem::file_size("MAPFILE.BAK"), uint64_t(kSize));
  std::ifstream file("MAPFILE.BAK", std::ios::binary);
  std::string head(2, ' '), tail(4, ' ');
  file.read(head.data(), 2);
  file.seekg(kSize - 4);
  file.read(tail.data(), 4);
  EXPECT_EQ(head, "\x02\x01");
  EXPECT_EQ(tail, "tail");
  struct stat info;
  ASSERT_EQ(stat("MAPFILE.BAK", &info), 0);
  EXPECT_LT(info.st_blocks * 512, 1 << 20) << "the holes were filled";
}

TEST_F(MapEditorTest, ASaveAfterTheFileWentAwayWritesTheMap) {
  qzedit::AllocateGrid(6);
  queue_text("Y");
  qzedit::SaveMapPrompt();
  EXPECT_EQ(read_file("MAPFILE.BAK"), map_bytes(6));
}

struct FailureCase {
  const char* name;
  std::filesystem::perms directory;
  std::filesystem::perms file;
};

class FailedSaveTest : public MapEditorTest, public ::testing::WithParamInterface<FailureCase> {};

// The sysop sees why, the old file is whole, and the question comes again.
TEST_P(FailedSaveTest, TellsWhyKeepsTheOldFileAndAsksAgain) {
  write_file("MAPFILE.BAK", map_bytes(1) + "tail");
  std::filesystem::permissions("MAPFILE.BAK", GetParam().file);
  std::filesystem::permissions(directory(), GetParam().directory);
  qzedit::AllocateGrid(2);
  queue_text("yN");
  EXPECT_EQ(run_as_nobody([] {
              qzedit::SaveMapPrompt();
              const bool asked_again = whole_screen() ==
                                       "Save changes (Y/n)?\n"
                                       "Could not save MAPFILE.BAK: Permission denied\n"
                                       "Save changes (Y/n)?";
              return asked_again ? 0 : 1;
            }),
            0);
  EXPECT_EQ(read_file("MAPFILE.BAK"), map_bytes(1) + "tail");
  // No temporary file is left behind either.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(directory()),
                          std::filesystem::directory_iterator()),
            1);
}

using std::filesystem::perms;
// clang-format off
INSTANTIATE_TEST_SUITE_P(Permissions, FailedSaveTest, ::testing::Values(
  FailureCase{"ReadOnlyFileInAReadOnlyDirectory", perms::owner_read | perms::owner_exec |
                                                 perms::others_read | perms::others_exec,
              perms::owner_read | perms::others_read},
  FailureCase{"ReadOnlyFile", perms::all, perms::owner_read | perms::others_read},
  FailureCase{"UnreadableFile", perms::all, perms::others_write}),
  [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
}  // namespace map_editor_test

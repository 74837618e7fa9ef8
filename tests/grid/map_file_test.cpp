#include "grid/map_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "child_process.h"
#include "clean_machine.h"
#include "screen_contents.h"
#include "test_files.h"

namespace {

using test_support::read_file;
using test_support::screen_row;
using test_support::write_file;

constexpr const char* kLoadMessage = "  Unable to open MAPFILE.GEN file for READING...";
constexpr const char* kOpenMessage = "  Unable to open output file for write...";

std::string bytes_0_to_255(size_t length) {
  std::string bytes(length, '\0');
  for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<char>(i % 256);
  return bytes;
}

std::string as_bytes(const grid::TerrainGrid& map) {
  return std::string(reinterpret_cast<const char*>(map.cells.data()), map.cells.size());
}

class MapFileTest : public test_support::MachineTest {
 protected:
  grid::TerrainGrid map;
};

TEST_F(MapFileTest, LoadTakesTheRawBytes) {
  const std::string bytes = bytes_0_to_255(grid::kMapCells);
  write_file("MAPFILE.GEN", bytes);
  grid::load_map(map);
  EXPECT_EQ(as_bytes(map), bytes);
  ASSERT_TRUE(grid::save_map(map));
  EXPECT_EQ(read_file("MAPFILE.GEN"), bytes);
}

TEST_F(MapFileTest, ShortFileFillsOnlyTheLeadingCells) {
  write_file("MAPFILE.GEN", std::string(100, '\x02'));
  grid::load_map(map);
  for (int column = 0; column < 150; ++column) EXPECT_EQ(map.at(0, column), column < 100 ? 2 : 0);
  EXPECT_EQ(map.at(149, 149), 0);
  EXPECT_EQ(screen_row(3), "") << "a short file is not reported";
}

TEST_F(MapFileTest, LongerFileLoadsItsFirstCellsAndShrinksOnSave) {
  const std::string bytes = bytes_0_to_255(grid::kMapCells + 1000);
  write_file("MAPFILE.GEN", bytes);
  grid::load_map(map);
  EXPECT_EQ(as_bytes(map), bytes.substr(0, grid::kMapCells));
  ASSERT_TRUE(grid::save_map(map));
  EXPECT_EQ(std::filesystem::file_size("MAPFILE.GEN"), grid::kMapCells);
}

TEST_F(MapFileTest, EmptyFileLeavesTheGridAsItWas) {
  write_file("MAPFILE.GEN", "");
  map.cells.fill(6);
  grid::load_map(map);
  EXPECT_EQ(map.at(75, 75), 6);
}

TEST_F(MapFileTest, MissingFileShowsTheLoadMessageInLightRed) {
  map.cells.fill(9);
  EXPECT_EQ(grid::load_map(map), grid::MapRead::Outcome::missing);
  EXPECT_EQ(screen_row(3), kLoadMessage);
  EXPECT_EQ(screen_row(4), "");
  EXPECT_EQ(test_support::colour_at(3, 3), 12);
  EXPECT_EQ(map.at(0, 0), 9);
}

// A file that is there but cannot be read is told with the reason under the
// load message; a missing one only with the message.
struct UnreadableCase {
  const char* name;
  void (*make)();
  const char* reason;  // on the row under the load message
};

// clang-format off
const UnreadableCase kUnreadableCases[] = {
  {"Directory",    [] { mkdir("MAPFILE.GEN", 0755); },                   "  MAPFILE.GEN: it is a directory."},
  {"Pipe",         [] { mkfifo("MAPFILE.GEN", 0666); },                  "  MAPFILE.GEN: it is a named pipe."},
  {"Device",       [] { symlink("/dev/null", "MAPFILE.GEN"); },          "  MAPFILE.GEN: it is a device."},
  {"DanglingLink", [] { symlink("maps/world.gen", "MAPFILE.GEN"); },
   "  MAPFILE.GEN: it links to maps/world.gen, which does not exist."},
};
// clang-format on

class UnreadableMapFile : public MapFileTest,
                          public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(UnreadableMapFile, IsToldWithItsReasonAndLeftAlone) {
  GetParam().make();
  map.cells.fill(9);
  EXPECT_EQ(grid::load_map(map), grid::MapRead::Outcome::unreadable);
  EXPECT_EQ(screen_row(3), kLoadMessage);
  EXPECT_EQ(screen_row(4), GetParam().reason);
  EXPECT_EQ(test_support::colour_at(3, 4), 12);
  EXPECT_EQ(map.at(0, 0), 9);
}

INSTANTIATE_TEST_SUITE_P(Entries, UnreadableMapFile, ::testing::ValuesIn(kUnreadableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapFileTest, ADirectoryUnderTheNameIsNotReplaced) {
  ASSERT_EQ(mkdir("MAPFILE.GEN", 0755), 0);
  EXPECT_FALSE(grid::save_map(map));
  EXPECT_EQ(screen_row(3), kOpenMessage);
  EXPECT_EQ(screen_row(4), "  MAPFILE.GEN: Is a directory.");
  EXPECT_TRUE(std::filesystem::is_directory("MAPFILE.GEN"));
}

TEST_F(MapFileTest, NameIsFoundWhateverItsCaseAndANewFileIsUpperCase) {
  ASSERT_TRUE(grid::save_map(map));
  EXPECT_TRUE(std::filesystem::exists("MAPFILE.GEN"));
  std::filesystem::rename("MAPFILE.GEN", "mapfile.gen");
  map.cells.fill(1);
  ASSERT_TRUE(grid::save_map(map));
  EXPECT_FALSE(std::filesystem::exists("MAPFILE.GEN"));
  EXPECT_EQ(read_file("mapfile.gen"), std::string(grid::kMapCells, '\x01'));
}

TEST_F(MapFileTest, UnreadableFileShowsTheLoadMessage) {
  write_file("MAPFILE.GEN", std::string(grid::kMapCells, '\x02'));
  chmod("MAPFILE.GEN", 0);
  chmod(directory().c_str(), 0755);
  int status = test_support::run_as_nobody([&] {
    grid::load_map(map);
    return screen_row(3) == kLoadMessage && screen_row(4) == "  MAPFILE.GEN: Permission denied." &&
                   map.at(0, 0) == 0
               ? 0
               : 1;
  });
  EXPECT_EQ(status, 0);
}

// The sysop may write the map but not create a file beside it (the folder
// belongs to the BBS account): the map is written in place.
TEST_F(MapFileTest, AWritableMapInAFolderThatTakesNoNewFileIsWrittenInPlace) {
  write_file("MAPFILE.GEN", std::string(grid::kMapCells, '\x02'));
  chmod("MAPFILE.GEN", 0666);
  chmod(directory().c_str(), 0755);
  int status = test_support::run_as_nobody([&] {
    map.cells.fill(1);
    return grid::save_map(map) ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file("MAPFILE.GEN"), std::string(grid::kMapCells, '\x01'));
}

TEST_F(MapFileTest, ReadOnlyFileIsNotReplaced) {
  const std::string old_map(grid::kMapCells, '\x02');
  write_file("MAPFILE.GEN", old_map);
  chmod("MAPFILE.GEN", 0444);
  chmod(directory().c_str(), 0777);
  int status = test_support::run_as_nobody([&] {
    map.cells.fill(1);
    return !grid::save_map(map) && screen_row(3) == kOpenMessage &&
                   screen_row(4) == "  MAPFILE.GEN: Permission denied."
               ? 0
               : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file("MAPFILE.GEN"), old_map);
}

TEST_F(MapFileTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
  const std::string old_map(grid::kMapCells, '\x02');
  write_file("MAPFILE.GEN", old_map);
  int status = test_support::run_in_child([&] {
    // A file size limit below the map makes the write itself fail.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    map.cells.fill(1);
    const bool written = grid::save_map(map).ok();
    return !written && screen_row(3) == "  Unable to write MAPFILE.GEN: File too large..." &&
                   test_support::colour_at(3, 3) == 12
               ? 0
               : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file("MAPFILE.GEN"), old_map);
  int leftovers = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    leftovers += entry.path().filename() != "MAPFILE.GEN";
  }
  EXPECT_EQ(leftovers, 0) << "no temporary file is left behind";
}

}  // namespace

// Every save of the real programs is on the disk before it takes the old
// file's name: a power cut between the two would otherwise leave an empty or
// partial map under that name. A preloaded library notes each flush and
// each rename, in order.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "grid/terrain_grid.h"

namespace e2e {
namespace {

constexpr int kMapBytes = grid::kMapCells;

class SavesOnDiskTest : public ProgramDirectoryTest {
 protected:
  SavesOnDiskTest() : ProgramDirectoryTest("saves-on-disk-e2e") {}

  // The program run with the library that notes flushes and renames.
  SessionOptions noted(const std::string& program, std::vector<std::string> arguments) const {
    SessionOptions options = in_directory(program, std::move(arguments));
    options.environment = {{"LD_PRELOAD", SYNC_ORDER_SHIM},
                           {"QZ_SYNC_LOG", file("sync.log").string()},
                           // A sanitized build would refuse the preloaded library otherwise.
                           {"ASAN_OPTIONS", "verify_asan_link_order=0"},
                           {"QZ_GRAPHICS", "headless"}};
    return options;
  }

  // Each rename onto the name, and whether its file was flushed before it.
  std::vector<bool> renames_onto(const std::string& name) const {
    std::istringstream log(read("sync.log"));
    std::set<std::string> synced;
    std::vector<bool> flushed_first;
    for (std::string what, file, to; log >> what >> file;) {
      if (what == "synced") {
        synced.insert(file);
      } else if (log >> to && (to == name || to.ends_with("/" + name))) {
        flushed_first.push_back(synced.count(file) > 0);
      }
    }
    return flushed_first;
  }
};

TEST_F(SavesOnDiskTest, QzmapgenFlushesTheNewMapBeforeItTakesTheName) {
  for (bool existing : {false, true}) {
    SCOPED_TRACE(existing ? "over an old map" : "a new map");
    if (existing) write("MAPFILE.GEN", std::string(kMapBytes, 1));
    TerminalSession session(noted(QZMAPGEN_PROGRAM, {"G", "A"}));
    ASSERT_TRUE(session.wait_for_exit());
    ASSERT_EQ(session.exit_code(), 0) << session.screen_text();
    EXPECT_EQ(read("MAPFILE.GEN").size(), static_cast<size_t>(kMapBytes));
    EXPECT_EQ(renames_onto("MAPFILE.GEN"), std::vector<bool>{true});
    std::filesystem::remove(file("sync.log"));
  }
}

TEST_F(SavesOnDiskTest, QzeditFlushesTheNewMapBeforeItTakesTheName) {
  write("MAPFILE.BAK", std::string(kMapBytes, 1) + "tail");
  TerminalSession session(noted(QZEDIT_PROGRAM, {}));
  ASSERT_TRUE(session.wait_for_text("Setup"));
  session.send("\x1bm");  // Map Edit
  session.send("+");      // land under the cursor
  session.send(" q");
  ASSERT_TRUE(session.wait_for_text("Save changes (Y/n)?"));
  session.send("y");
  ASSERT_TRUE(session.wait_for_text("Setup"));
  ASSERT_TRUE(session.wait_until([&] { return read("MAPFILE.BAK")[74 * 150 + 74] == 2; }));
  session.send(
      "\x1b"
      "c");  // Cancel
  ASSERT_TRUE(session.wait_for_exit());
  EXPECT_EQ(read("MAPFILE.BAK").substr(kMapBytes), "tail");
  EXPECT_EQ(renames_onto("MAPFILE.BAK"), std::vector<bool>{true});
}

TEST_F(SavesOnDiskTest, QzmapFlushesItsOutputBeforeItTakesTheName) {
  write("map.gen", std::string(kMapBytes, 2));
  write("map.png", "old");
  TerminalSession session(noted(QZMAP_PROGRAM, {"png", "map.gen", "map.png"}));
  ASSERT_TRUE(session.wait_for_exit());
  ASSERT_EQ(session.exit_code(), 0) << session.screen_text();
  EXPECT_EQ(read("map.png").substr(1, 3), "PNG");
  EXPECT_EQ(renames_onto("map.png"), std::vector<bool>{true});
}

}  // namespace
}  // namespace e2e

// The Setup dialog's keys and event procedures, and its visits to the map
// editor. Visits arm F1 and F10 for the rest of a process, so each runs in a
// child of its own.
#include <filesystem>

#include "editor/globals.h"
#include "editor/qzedit.h"
#include "editor/setup.h"
#include "editor_test_support.h"
#include "pc/graphics_adapter.h"

namespace {

using namespace qzedit_test;

const std::string kLeading(15, '#');

class SetupDialogTest : public EditorTest {
 protected:
  // Runs the dialog on an existing record, the keys queued by script.
  void RunDialog(std::function<void()> script) {
    write_file("QZ.SYS", sysop_record(kLeading, "OLD BBS", "OLD SYSOP"));
    when_keys_run_out(std::move(script));
    qzedit::EditSysopRecord();
  }
  std::string Box(const char* name) { return qzedit::state.Setup->control(name).text; }
};

TEST_F(SetupDialogTest, TheFrameAndItsControlsAreWhereTheFormPutsThem) {
  RunDialog([] {
    EXPECT_NE(screen_text(22, 4, 45).find("Setup"), std::string::npos);
    EXPECT_EQ(screen_text(24, 6, 11), "SysOp Name:");
    EXPECT_EQ(screen_text(24, 7, 9), "OLD SYSOP");
    EXPECT_EQ(screen_text(24, 9, 9), "BBS Name:");
    EXPECT_EQ(screen_text(24, 10, 7), "OLD BBS");
    queue_alt('C');
  });
}

TEST_F(SetupDialogTest, TabUpperCasesCodePageLettersAsTheFocusLeaves) {
  RunDialog([this] {
    queue_text("\x84\xa4\x98");
    queue_keys({kTab});
    when_keys_run_out([this] {
      EXPECT_EQ(Box("SysOpName"), "OLD SYSOP\x8e\xa5Y");
      queue_alt('O');
    });
  });
  EXPECT_EQ(read_file("QZ.SYS"), sysop_record(kLeading, "OLD BBS", "OLD SYSOP\x8e\xa5Y"));
}

TEST_F(SetupDialogTest, ALowerCaseNameIsShownInUpperCaseOnTabAndStoredPadded) {
  write_file("QZ.SYS", "");
  when_keys_run_out([] {
    queue_text("sarah");
    queue_keys({kTab});
    when_keys_run_out([] {
      EXPECT_EQ(screen_text(24, 7, 5), "SARAH");
      queue_alt('O');
    });
  });
  qzedit::EditSysopRecord();
  EXPECT_EQ(read_file("QZ.SYS")->substr(40), "SARAH" + std::string(20, ' '));
}

// The product's own dialog, driven as a sysop would: a name typed, the focus
// moved along the tab order, Space on the button reached.
struct TabOrderCase {
  const char* name;
  std::vector<int> moves;  // key bytes after the typed name
  bool written;
};

void PrintTo(const TabOrderCase& test, std::ostream* out) { *out << test.name; }

// clang-format off
const TabOrderCase kTabOrderCases[] = {
  {"two_tabs_reach_ok",            {kTab, kTab},                   true},
  {"three_tabs_reach_cancel",      {kTab, kTab, kTab},             false},
  {"back_past_the_three_editors_to_cancel", {0, 15, 0, 15, 0, 15, 0, 15},       false},
  {"back_past_cancel_to_ok",       {0, 15, 0, 15, 0, 15, 0, 15, 0, 15}, true},
};
// clang-format on

class SetupTabOrderTest : public SetupDialogTest,
                          public ::testing::WithParamInterface<TabOrderCase> {};

TEST_P(SetupTabOrderTest, SpaceOnTheButtonTheTabsReachPressesIt) {
  const TabOrderCase& test = GetParam();
  RunDialog([&test] {
    queue_text("X");
    for (int key : test.moves) queue_keys({key});
    queue_text(" ");
  });
  const std::string old_record = sysop_record(kLeading, "OLD BBS", "OLD SYSOP");
  EXPECT_EQ(read_file("QZ.SYS"),
            test.written ? sysop_record(kLeading, "OLD BBS", "OLD SYSOPX") : old_record);
}

INSTANTIATE_TEST_SUITE_P(Setup, SetupTabOrderTest, ::testing::ValuesIn(kTabOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetupDialogTest, OverLongNamesAreCutToTheirFieldsAndTheRestOfTheFileStays) {
  const std::string tail = "TAIL BYTES BEYOND THE RECORD";
  write_file("QZ.SYS", sysop_record(kLeading, "", "") + tail);
  const std::string sysop(30, 'S');
  const std::string bbs = std::string(25, 'B') + "EXTRA";
  when_keys_run_out([&] {
    queue_text(sysop.c_str());
    queue_keys({kTab});
    queue_text(bbs.c_str());
    queue_alt('O');
  });
  qzedit::EditSysopRecord();
  const std::string file = read_file("QZ.SYS").value_or("");
  ASSERT_EQ(file.size(), 65 + tail.size());
  EXPECT_EQ(file.substr(0, 15), kLeading);
  EXPECT_EQ(file.substr(15, 25), std::string(25, 'B'));
  EXPECT_EQ(file.substr(40, 25), std::string(25, 'S'));
  EXPECT_EQ(file.substr(65), tail);
}

TEST_F(SetupDialogTest, OkLeavesTheTagEmptyAndCancelSetsAbort) {
  RunDialog([] { queue_alt('O'); });
  EXPECT_EQ(qzedit::state.Setup->tag, "");
  EXPECT_FALSE(qzedit::state.Setup->visible());
  RunDialog([] { queue_alt('C'); });
  EXPECT_EQ(qzedit::state.Setup->tag, "ABORT");
}

TEST_F(SetupDialogTest, EnterEscUnitEditAndF1F10BeforeAnyVisitDoNothing) {
  RunDialog([] {
    queue_text("x");
    queue_keys({kEnter, kEsc, 0, 59, 0, 68});
    queue_alt('U');
    when_keys_run_out([] {
      EXPECT_TRUE(qzedit::state.Setup->visible());
      EXPECT_EQ(qzedit::state.Setup->tag, "");
      queue_alt('C');
    });
  });
  EXPECT_EQ(read_file("QZ.SYS"), sysop_record(kLeading, "OLD BBS", "OLD SYSOP"));
}

TEST_F(SetupDialogTest, PlayerEditAsksForAGameAndChangesNothing) {
  for (int answer_key : {kEnter, kEsc}) {
    RunDialog([answer_key] {
      queue_alt('P');
      when_keys_run_out([answer_key] {
        std::string screen;
        for (int row = 1; row <= 25; ++row) screen += screen_text(1, row, 80);
        EXPECT_NE(screen.find("Edit players in which game?"), std::string::npos);
        EXPECT_NE(screen.find("INDEX"), std::string::npos);
        queue_keys({answer_key});
        when_keys_run_out([] {
          EXPECT_EQ(qzedit::state.Setup->control("SysOpName").text, "OLD SYSOP");
          queue_alt('O');
        });
      });
    });
    EXPECT_EQ(read_file("QZ.SYS"), sysop_record(kLeading, "OLD BBS", "OLD SYSOP"));
  }
}

// A visit that cannot load MAPFILE.BAK says why in the dialog's place and
// brings the dialog back with the names as they were, not cut to their
// fields; the run goes on.
TEST_F(SetupDialogTest, AMapFileThatCannotBeReadIsToldAndTheNamesComeBack) {
  std::filesystem::create_directory("MAPFILE.BAK");
  const std::string long_name(30, 'S');
  int status = run_in_child([&] {
    std::string told, after;
    bool in_text_mode = false;
    RunDialog([&] {
      queue_text(long_name.c_str());
      queue_alt('M');
      when_keys_run_out([&] {
        std::string screen;
        for (int row = 1; row <= 25; ++row) screen += screen_text(1, row, 80);
        told = screen;
        in_text_mode = platform::graphics_adapter().mode == platform::VideoMode::text;
        queue_keys({kEnter});
        when_keys_run_out([&] {
          after = Box("SysOpName");
          queue_alt('C');
        });
      });
    });
    const bool seen =
        told.find("Could not read MAPFILE.BAK: it is a directory") != std::string::npos &&
        told.find("Setup") == std::string::npos;
    return seen && in_text_mode && after == "OLD SYSOP" + long_name ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file("QZ.SYS"), sysop_record(kLeading, "OLD BBS", "OLD SYSOP"));
  EXPECT_TRUE(std::filesystem::is_directory("MAPFILE.BAK"));
}

}  // namespace

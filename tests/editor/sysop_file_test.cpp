// QZ.SYS through a whole run of the Setup dialog: what is read, shown and
// written back.
#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <stdexcept>

#include "editor/globals.h"
#include "editor/qzedit.h"
#include "editor/setup.h"
#include "editor_test_support.h"

namespace {

using namespace qzedit_test;

const std::string kSpaces15(15, ' ');
const std::string kLeading = "LEAD\x01\x1b\xff\x80 012345";

struct SysopFileCase {
  const char* title;
  std::optional<std::string> before;
  std::string typed;  // into SysOpName, where the focus starts
  bool cancel;
  std::optional<std::string> after;
  std::string shown_sysop;  // in SysOpName before typing
};

std::string Tail() {
  std::string tail;
  for (int i = 0; i < 300; ++i) tail += char(i * 7);
  return tail;
}

std::vector<SysopFileCase> Cases() {
  const std::string record = sysop_record(kLeading, "THE BBS", "JOE");
  const std::string controls =
      sysop_record(kLeading, "\x1b[2J\x07\x80\xff", "\x01\x1b]0;X\x07\xc8");
  const std::string megabyte(1 << 20, '\xa5');
  return {
      {"no file, OK", std::nullopt, "joe", false, sysop_record(kSpaces15, "", "JOE"), ""},
      {"no file, Cancel", std::nullopt, "joe", true, "", ""},
      {"empty file, Cancel", "", "", true, "", ""},
      {"short names, OK unchanged", record, "", false, record, "JOE"},
      {"short names, Cancel", record, "my", true, record, "JOE"},
      {"typed names, leading bytes kept", record, "y", false,
       sysop_record(kLeading, "THE BBS", "JOEY"), "JOE"},
      {"longer file: bytes after the record kept", record + Tail(), "", false, record + Tail(),
       "JOE"},
      {"1 MB", megabyte, "", false, megabyte, std::string(25, '\xa5')},
      {"length 1", "X", "", false, "X" + std::string(64, '\0'), std::string(25, '\0')},
      {"length 64", record.substr(0, 64), "", false, record.substr(0, 64) + '\0',
       "JOE" + std::string(21, ' ') + '\0'},
      {"length 66", record + "Z", "!", false, sysop_record(kLeading, "THE BBS", "JOE!") + "Z",
       "JOE"},
      {"control, escape and high bytes", controls, "", false, controls, "\x01\x1b]0;X\x07\xc8"},
      {"leading spaces kept", sysop_record(kLeading, "  ABC", "  DEF"), "", false,
       sysop_record(kLeading, "  ABC", "  DEF"), "  DEF"},
      {"30 characters cut to 25", std::nullopt, "abcdefghijklmnopqrstuvwxyz1234", false,
       sysop_record(kSpaces15, "", "ABCDEFGHIJKLMNOPQRSTUVWXY"), ""},
      {"3 characters padded", std::nullopt, "ann", false, sysop_record(kSpaces15, "", "ANN"), ""},
      // Backspace over the whole name: nothing of the old one stays.
      {"a shorter name replaces a longer one", sysop_record(kLeading, "THE BBS", "JOHN SMITH"),
       std::string(10, '\b') + "bob", false, sysop_record(kLeading, "THE BBS", "BOB"),
       "JOHN SMITH"},
      {"a name emptied", sysop_record(kLeading, "THE BBS", "JOHN SMITH"), std::string(10, '\b'),
       false, sysop_record(kLeading, "THE BBS", ""), "JOHN SMITH"},
  };
}

class SysopFileTest : public EditorTest {};

TEST_F(SysopFileTest, RecordOneIsReadShownAndWrittenInPlace) {
  for (const SysopFileCase& c : Cases()) {
    SCOPED_TRACE(c.title);
    std::filesystem::remove("QZ.SYS");
    if (c.before) write_file("QZ.SYS", *c.before);
    qzedit::state.SysopRecord = qzedit::BlankSysopRecord();
    std::string shown = "(not shown)";
    when_keys_run_out([&] {
      shown = qzedit::state.Setup->control("SysOpName").text;
      queue_text(c.typed);
      queue_alt(c.cancel ? 'C' : 'O');
    });
    qzedit::EditSysopRecord();
    EXPECT_EQ(shown, c.shown_sysop);
    EXPECT_EQ(read_file("QZ.SYS"), c.after);
  }
}

TEST_F(SysopFileTest, ABoxShowsItsFieldWithoutTrailingSpaces) {
  write_file("QZ.SYS", sysop_record(kLeading, "  THE BBS", " JOE"));
  when_keys_run_out([] { queue_alt('C'); });
  qzedit::EditSysopRecord();
  EXPECT_EQ(qzedit::state.Setup->control("BBSName").text, "  THE BBS");
  EXPECT_EQ(qzedit::state.Setup->control("SysOpName").text, " JOE");
}

// Found by the fuzzer of the Setup dialog: a backspace in a name moved the
// console's cursor back instead of showing its glyph, so the box showed the
// next byte in its place and lost one of its own cells.
TEST_F(SysopFileTest, EveryByteOfANameShowsInItsOwnCellOfTheBox) {
  const std::string bbs = std::string("A\bB\aC\nD\rE\0F", 11);
  const std::string sysop = "\b\b\x1b[2J\x7f\xde\b";
  write_file("QZ.SYS", sysop_record(kLeading, bbs, sysop));
  std::string shown_bbs;
  std::string shown_sysop;
  when_keys_run_out([&] {
    shown_bbs = screen_text(24, 10, 25);
    shown_sysop = screen_text(24, 7, 25);
    queue_alt('C');
  });
  qzedit::EditSysopRecord();
  EXPECT_EQ(shown_bbs, bbs + std::string(25 - bbs.size(), ' '));
  EXPECT_EQ(shown_sysop, sysop + std::string(25 - sysop.size(), ' '));
}

TEST_F(SysopFileTest, ADirectoryNamedQzSysEndsTheRunNamingItWithNothingWritten) {
  std::filesystem::create_directory("QZ.SYS");
  try {
    qzedit::EditSysopRecord();
    ADD_FAILURE() << "no failure";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "cannot use QZ.SYS: it is not a regular file");
  }
  EXPECT_TRUE(std::filesystem::is_empty("QZ.SYS"));
  auto entries = std::filesystem::directory_iterator(".");
  EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);
}

std::string WholeScreen() {
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += screen_text(1, row, 80) + "\n";
  return screen;
}

struct UnwritableCase {
  const char* name;
  mode_t file_mode;  // 0: no QZ.SYS
  mode_t folder_mode;
};

// clang-format off
const UnwritableCase kUnwritableCases[] = {
  {"ReadOnlyFile",            0444, 0777},
  {"FileInAReadOnlyFolder",   0644, 0555},
  {"NoFileInAReadOnlyFolder", 0,    0555},
};
// clang-format on

class UnwritableSysopFile : public SysopFileTest,
                            public ::testing::WithParamInterface<UnwritableCase> {};

// The dialog shows the names read; OK says why they cannot be written and
// the dialog comes back with what was typed; Cancel ends without a word.
TEST_P(UnwritableSysopFile, TheDialogShowsTheNamesAndOkSaysWhyItCannotWrite) {
  const UnwritableCase& c = GetParam();
  const std::string record = sysop_record(kLeading, "THE BBS", "JOE");
  if (c.file_mode != 0) {
    write_file("QZ.SYS", record);
    chmod("QZ.SYS", c.file_mode);
  }
  chmod(directory().c_str(), c.folder_mode);
  int status = run_as_nobody([&c] {
    std::string shown, told, after;
    when_keys_run_out([&] {
      shown = qzedit::state.Setup->control("SysOpName").text;
      queue_text("my");
      queue_alt('O');
      when_keys_run_out([&] {
        told = WholeScreen();
        queue_keys({kEnter});
        when_keys_run_out([&] {
          after = qzedit::state.Setup->control("SysOpName").text;
          queue_alt('C');
        });
      });
    });
    qzedit::EditSysopRecord();
    // The box wraps the sentence; its start and the system's reason are seen.
    const bool told_why =
        told.find("QZ.SYS cannot be written: cannot open QZ.SYS for") != std::string::npos &&
        told.find("Permission denied.") != std::string::npos;
    const std::string names_read = c.file_mode != 0 ? "JOE" : "";
    return shown == names_read && told_why && after == names_read + "MY" ? 0 : 1;
  });
  EXPECT_EQ(status, 0);
  if (c.file_mode != 0) {
    EXPECT_EQ(read_file("QZ.SYS"), record);
  } else {
    EXPECT_FALSE(std::filesystem::exists("QZ.SYS"));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, UnwritableSysopFile, ::testing::ValuesIn(kUnwritableCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

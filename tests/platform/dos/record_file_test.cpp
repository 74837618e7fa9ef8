#include "dos/record_file.h"

#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <iterator>

#include "child_process.h"
#include "clean_machine.h"
#include "test_files.h"

namespace {

using test_support::read_file;
using test_support::write_file;

class RecordFileTest : public test_support::MachineTest {};

std::array<uint8_t, 4> Bytes(const char (&text)[5]) {
  return {uint8_t(text[0]), uint8_t(text[1]), uint8_t(text[2]), uint8_t(text[3])};
}

TEST_F(RecordFileTest, AMissingFileIsCreatedEmptyUnderItsUpperCaseName) {
  platform::RecordFile file;
  std::string reason;
  ASSERT_TRUE(file.open("qz.sys", 4, reason)) << reason;
  EXPECT_EQ(file.length(), 0u);
  file.close();
  EXPECT_EQ(read_file("QZ.SYS"), "");
}

TEST_F(RecordFileTest, AnExistingFileIsFoundWhateverTheCaseOfItsName) {
  write_file("Qz.Sys", "abcdefgh");
  platform::RecordFile file;
  std::string reason;
  ASSERT_TRUE(file.open("QZ.SYS", 4, reason)) << reason;
  std::array<uint8_t, 4> record{};
  ASSERT_TRUE(file.read(2, record, reason));
  EXPECT_EQ(record, Bytes("efgh"));
  auto entries = std::filesystem::directory_iterator(".");
  EXPECT_EQ(std::distance(begin(entries), end(entries)), 1);
}

TEST_F(RecordFileTest, BytesPastTheEndReadAsZero) {
  write_file("QZ.SYS", "abcdef");
  platform::RecordFile file;
  std::string reason;
  ASSERT_TRUE(file.open("QZ.SYS", 4, reason));
  std::array<uint8_t, 4> record;
  ASSERT_TRUE(file.read(2, record, reason));
  EXPECT_EQ(record, (std::array<uint8_t, 4>{'e', 'f', 0, 0}));
  ASSERT_TRUE(file.read(3, record, reason));
  EXPECT_EQ(record, (std::array<uint8_t, 4>{}));
}

TEST_F(RecordFileTest, AWriteChangesOnlyItsRecord) {
  write_file("QZ.SYS", "abcdefghijkl");
  platform::RecordFile file;
  std::string reason;
  ASSERT_TRUE(file.open("QZ.SYS", 4, reason));
  ASSERT_TRUE(file.write(2, Bytes("WXYZ"), reason)) << reason;
  file.close();
  EXPECT_EQ(read_file("QZ.SYS"), "abcdWXYZijkl");
}

TEST_F(RecordFileTest, ADirectoryUnderTheNameIsAFailureNamingIt) {
  std::filesystem::create_directory("QZ.SYS");
  platform::RecordFile file;
  std::string reason;
  EXPECT_FALSE(file.open("QZ.SYS", 4, reason));
  EXPECT_NE(reason.find("QZ.SYS"), std::string::npos) << reason;
  EXPECT_NE(reason.find("Is a directory"), std::string::npos) << reason;
}

TEST_F(RecordFileTest, AFifoUnderTheNameIsAFailureNamingIt) {
  ASSERT_EQ(mkfifo("QZ.SYS", 0666), 0);
  platform::RecordFile file;
  std::string reason;
  EXPECT_FALSE(file.open("QZ.SYS", 4, reason));
  EXPECT_NE(reason.find("cannot use QZ.SYS: it is not a regular file"), std::string::npos)
      << reason;
}

TEST_F(RecordFileTest, AReadOnlyFileIsAFailureNamingItAndStaysAsItWas) {
  write_file("QZ.SYS", "abcd");
  chmod("QZ.SYS", 0444);
  chmod(directory().c_str(), 0777);
  int status = test_support::run_as_nobody([] {
    platform::RecordFile file;
    std::string reason;
    if (file.open("QZ.SYS", 4, reason)) return 1;
    bool named = reason.find("QZ.SYS") != std::string::npos;
    bool said = reason.find("Permission denied") != std::string::npos;
    return named && said ? 0 : 2;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file("QZ.SYS"), "abcd");
}

}  // namespace

// The command line: what each is taken for, and the usage errors.
#include "qzmap/command_line.h"

#include <gtest/gtest.h>

#include "qzmap/failures.h"

namespace {

using qzmap::Arguments;
using qzmap::Command;

TEST(CommandLineTest, CommandsTheirFilesAndOptions) {
  Arguments png = qzmap::parse_arguments({"png", "MAP", "out.png", "--scale", "5"});
  EXPECT_EQ(png.command, Command::png);
  EXPECT_EQ(png.files, (std::vector<std::string>{"MAP", "out.png"}));
  EXPECT_EQ(png.scale, 5);
  EXPECT_EQ(qzmap::parse_arguments({"png", "--scale=1", "MAP"}).scale, 1);
  EXPECT_EQ(qzmap::parse_arguments({"png", "MAP"}).scale, 3);
  EXPECT_EQ(qzmap::parse_arguments({"png", "MAP", "--scale", "20"}).scale, 20);  // the largest
  EXPECT_EQ(qzmap::parse_arguments({"ans", "MAP"}).width, 80);
  EXPECT_EQ(qzmap::parse_arguments({"ans", "MAP", "--width", "150"}).width, 150);
  EXPECT_TRUE(qzmap::parse_arguments({"stats", "--json", "MAP"}).json);
  EXPECT_EQ(qzmap::parse_arguments({"diff", "A", "B", "--png", "d.png"}).diff_picture, "d.png");
  EXPECT_EQ(qzmap::parse_arguments({"show", "--", "--odd name"}).files,
            (std::vector<std::string>{"--odd name"}));
  EXPECT_EQ(qzmap::parse_arguments({"stats", "MAP", "--help"}).command, Command::help);
  EXPECT_EQ(qzmap::parse_arguments({"--version"}).command, Command::version);
}

struct Wrong {
  std::vector<std::string> arguments;
  const char* message;
};

TEST(CommandLineTest, UsageErrorsSayWhatIsWrong) {
  // clang-format off
  const Wrong cases[] = {
    {{},                                   "no command given"},
    {{"draw", "MAP"},                      "unknown command draw"},
    {{"png"},                              "usage: qzmap png MAP [OUT.PNG]"},
    {{"png", "A", "B", "C"},               "usage: qzmap png MAP [OUT.PNG]"},
    {{"diff", "A"},                        "usage: qzmap diff A B"},
    {{"show", "A", "B"},                   "usage: qzmap show MAP"},
    {{"png", "MAP", "--scale", "0"},       "--scale must be from 1 to 20"},
    {{"png", "MAP", "--scale", "21"},      "--scale must be from 1 to 20"},
    {{"png", "MAP", "--scale", "3x"},      "--scale takes a number, not 3x"},
    {{"png", "MAP", "--scale"},            "--scale needs a value"},
    {{"ans", "MAP", "--width", "100"},     "--width must be 80 or 150"},
    {{"stats", "MAP", "--scale", "2"},     "--scale is an option of png only"},
    {{"png", "MAP", "--json"},             "--json is an option of stats only"},
    {{"stats", "MAP", "--colour"},         "unknown option --colour"},
    {{"stats", "MAP", "-\x1b[2J"},         "unknown option -?[2J"},
  };
  // clang-format on
  for (const Wrong& wrong : cases) {
    try {
      qzmap::parse_arguments(wrong.arguments);
      ADD_FAILURE() << "accepted: " << wrong.message;
    } catch (const qzmap::UsageError& error) {
      EXPECT_STREQ(error.what(), wrong.message);
    }
  }
}

}  // namespace

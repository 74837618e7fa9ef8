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
  EXPECT_EQ(qzmap::parse_arguments({"ans", "MAP"}).width, 80);
  EXPECT_EQ(qzmap::parse_arguments({"ans", "MAP", "--width", "150"}).width, 150);
  EXPECT_TRUE(qzmap::parse_arguments({"stats", "--json", "MAP"}).json);
  EXPECT_EQ(qzmap::parse_arguments({"diff", "A", "B", "--png", "d.png"}).diff_picture, "d.png");
  EXPECT_EQ(qzmap::parse_arguments({"show", "--", "--odd name"}).files,
            (std::vector<std::string>{"--odd name"}));
  EXPECT_EQ(qzmap::parse_arguments({"stats", "MAP", "--help"}).command, Command::help);
  EXPECT_EQ(qzmap::parse_arguments({"stats", "-"}).files, (std::vector<std::string>{"-"}));
  EXPECT_TRUE(qzmap::parse_arguments({"diff", "A", "B", "--json"}).json);
  const Arguments ans = qzmap::parse_arguments(
      {"ans", "MAP", "--rows=24", "--title", "World", "--author", "Ada", "--group", "Guild"});
  EXPECT_EQ(ans.rows, 24);
  EXPECT_EQ(ans.title, "World");
  EXPECT_EQ(ans.author, "Ada");
  EXPECT_EQ(ans.group, "Guild");
  const Arguments show = qzmap::parse_arguments({"show", "MAP", "--width", "60", "--height=20"});
  EXPECT_EQ(show.show_columns, 60);
  EXPECT_EQ(show.show_lines, 20);
  EXPECT_EQ(qzmap::parse_arguments({"tmx", "MAP", "w.tmx"}).command, Command::tmx);
  EXPECT_EQ(qzmap::parse_arguments({"import", "w.tmj", "MAP"}).files,
            (std::vector<std::string>{"w.tmj", "MAP"}));
  EXPECT_EQ(qzmap::parse_arguments({"--version"}).command, Command::version);
}

struct Wrong {
  std::vector<std::string> arguments;
  std::string message;
};

TEST(CommandLineTest, UsageErrorsSayWhatIsWrong) {
  // clang-format off
  const Wrong cases[] = {
    {{},                                   "no command given"},
    {{"draw", "MAP"},                      "unknown command draw"},
    {{"png"},                              "png takes MAP [OUT.PNG]"},
    {{"png", "A", "B", "C"},               "png takes MAP [OUT.PNG]"},
    {{"diff", "A"},                        "diff takes A B"},
    {{"show", "A", "B"},                   "show takes MAP"},
    {{"tmx", "MAP"},                       "tmx takes MAP OUT.TMX"},
    {{"import", "w.tmx"},                  "import takes IN OUT"},
    {{"png", "MAP", "--scale", "0"},       "--scale must be from 1 to 20"},
    {{"png", "MAP", "--scale", "21"},      "--scale must be from 1 to 20"},
    {{"png", "MAP", "--scale", "3x"},      "--scale takes a number, not 3x"},
    {{"png", "MAP", "--scale"},            "--scale needs a value"},
    {{"ans", "MAP", "--width", "100"},     "--width must be 80 or 150"},
    {{"ans", "MAP", "--rows", "0"},        "--rows must be at least 1"},
    {{"ans", "MAP", "--title", std::string(36, 'x')}, "--title holds at most 35 characters"},
    {{"ans", "MAP", "--author", std::string(21, 'x')}, "--author holds at most 20 characters"},
    {{"ans", "MAP", "--group", "Caf\xc3\xa9"}, "--group takes printable ASCII only, not Caf\xc3\xa9"},
    {{"show", "MAP", "--width", "0"},      "--width must be at least 1"},
    {{"show", "MAP", "--height", "1"},     "--height must be at least 2"},
    {{"png", "MAP", "--width", "80"},      "--width is an option of ans and show only"},
    {{"stats", "MAP", "--scale", "2"},     "--scale is an option of png only"},
    {{"png", "MAP", "--json"},             "--json is an option of stats and diff only"},
    {{"stats", "MAP", "--rows", "2"},      "--rows is an option of ans only"},
    {{"stats", "MAP", "--colour"},         "unknown option --colour"},
    {{"stats", "MAP", "-\x1b[2J"},         "unknown option -?[2J"},
  };
  // clang-format on
  for (const Wrong& wrong : cases) {
    try {
      qzmap::parse_arguments(wrong.arguments);
      ADD_FAILURE() << "accepted: " << wrong.message;
    } catch (const qzmap::UsageError& error) {
      EXPECT_EQ(error.what(), wrong.message);
      // An error in a command's line is followed by that command's usage;
      // without a command, by the usage of all (the caller's default).
      if (!wrong.arguments.empty() && wrong.arguments[0] != "draw") {
        EXPECT_EQ(error.usage.rfind("Usage: qzmap " + wrong.arguments[0] + " ", 0), 0u)
            << error.usage;
      } else {
        EXPECT_EQ(error.usage, "");
      }
    }
  }
}

}  // namespace

namespace {

TEST(CommandLineTest, UsagesNameEveryCommandsOptionsWithinEightyColumns) {
  const std::string usage = qzmap::short_usage();
  for (const char* option :
       {"--scale N", "--width 80|150", "--rows N", "--title TEXT", "--author TEXT", "--group TEXT",
        "--width COLUMNS", "--height LINES", "--json", "--png OUT.PNG", "qzmap tmx MAP OUT.TMX",
        "qzmap import IN.TMX|IN.TMJ OUT"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_NE(qzmap::usage_text().find(option), std::string::npos) << option;
  }
  for (const std::string& text : {usage, qzmap::usage_text()}) {
    size_t start = 0;
    for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
      EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
      start = end + 1;
    }
  }
  EXPECT_EQ(qzmap::command_usage(Command::ans),
            "Usage: qzmap ans MAP [OUT.ANS] [--width 80|150] [--rows N]\n"
            "                 [--title TEXT] [--author TEXT] [--group TEXT]\n");
}

}  // namespace

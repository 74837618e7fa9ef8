// The terminal's answers to the graphics query: replies in, the way of
// drawing out, and the keys typed meanwhile kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "pictures/terminal_graphics_query.h"

namespace terminal_graphics_test {
namespace {

using platform::GraphicsReplyParser;
using platform::TerminalGraphics;

constexpr char kKittyOk[] = "\x1b_Gi=31;OK\x1b\\";
constexpr char kKittyError[] = "\x1b_Gi=31;ENOTSUPPORTED:no such format\x1b\\";

struct ReplyCase {
  const char* name;
  std::string bytes;
  bool answered;
  TerminalGraphics graphics;
  std::string typed;
  platform::CellSize cell = {};
  bool pixel_mouse = false;
};

const ReplyCase kReplyCases[] = {
    {"kitty", std::string(kKittyOk) + "\x1b[?62;22c", true, TerminalGraphics::kitty, ""},
    {"sixel in DA1", std::string(kKittyError) + "\x1b[?62;4;22c", true, TerminalGraphics::sixel,
     ""},
    {"sixel last in DA1", "\x1b[?63;1;4c", true, TerminalGraphics::sixel, ""},
    {"neither (libvterm)", "\x1b[?1;2c", true, TerminalGraphics::half_blocks, ""},
    {"class 4 is no sixel", "\x1b[?4;6c", true, TerminalGraphics::half_blocks, ""},
    {"keys around the replies", std::string("a") + kKittyOk + "\x1b[A\x1bx" + "\x1b[?62c" + "b",
     true, TerminalGraphics::kitty, "a\x1b[A\x1bxb"},
    {"a key sequence that looks half like a reply", "\x1b[?1;2h\x1b[?62c", true,
     TerminalGraphics::half_blocks, "\x1b[?1;2h"},
    {"no reply", "", false, TerminalGraphics::half_blocks, ""},
    {"only keys", "q\x1b[15~", false, TerminalGraphics::half_blocks, "q\x1b[15~"},
    {"a reply cut short", "\x1b[?62;4", false, TerminalGraphics::half_blocks, "\x1b[?62;4"},
    {"the cell size", "\x1b[6;20;9t\x1b[?62;4c", true, TerminalGraphics::sixel, "", {9, 20}},
    {"another window report is typed", "\x1b[4;400;639t\x1b[?62c", true,
     TerminalGraphics::half_blocks, "\x1b[4;400;639t"},
    {"garbage in the kitty reply", "\x1b_Gzz\x1b\x1b\\\x1b[?62c", true,
     TerminalGraphics::half_blocks, ""},
    {"pixel mouse reports known, off",
     "\x1b[?1016;2$y\x1b[?62;4c",
     true,
     TerminalGraphics::sixel,
     "",
     {},
     true},
    {"pixel mouse reports known, on",
     "\x1b[?1016;1$y\x1b[?62c",
     true,
     TerminalGraphics::half_blocks,
     "",
     {},
     true},
    {"pixel mouse reports unknown",
     "\x1b[?1016;0$y\x1b[?62c",
     true,
     TerminalGraphics::half_blocks,
     "",
     {},
     false},
    {"another mode's state is typed",
     "\x1b[?1006;2$y\x1b[?62c",
     true,
     TerminalGraphics::half_blocks,
     "\x1b[?1006;2$y",
     {},
     false},
};

TEST(GraphicsReplyParser, RepliesInChoiceAndTypedKeysOut) {
  for (const ReplyCase& test : kReplyCases) {
    for (bool byte_by_byte : {false, true}) {
      SCOPED_TRACE(std::string(test.name) + (byte_by_byte ? ", byte by byte" : ""));
      GraphicsReplyParser parser;
      const auto* bytes = reinterpret_cast<const uint8_t*>(test.bytes.data());
      if (byte_by_byte) {
        for (size_t i = 0; i < test.bytes.size(); ++i) parser.feed(bytes + i, 1);
      } else {
        parser.feed(bytes, test.bytes.size());
      }
      if (!parser.answered()) parser.give_up();
      EXPECT_EQ(parser.answered(), test.answered);
      EXPECT_EQ(parser.choice(), test.graphics);
      EXPECT_EQ(parser.take_typed(), test.typed);
      EXPECT_EQ(parser.cell(), test.cell);
      EXPECT_EQ(parser.pixel_mouse(), test.pixel_mouse);
    }
  }
}

struct Pipe {
  int ends[2];
  Pipe() { EXPECT_EQ(pipe(ends), 0); }
  ~Pipe() {
    close(ends[0]);
    close(ends[1]);
  }
};

std::string drain(platform::KeyQueue& keys) {
  std::string text;
  while (!keys.empty()) text += static_cast<char>(keys.pop());
  return text;
}

TEST(QueryTerminalGraphics, ATerminalThatAnswersIsHeardAndTheKeysKept) {
  Pipe terminal_in, terminal_out;
  std::string answer = std::string("k") + kKittyOk + "\x1b[?62;4c" + "j";
  ASSERT_EQ(write(terminal_in.ends[1], answer.data(), answer.size()), ssize_t(answer.size()));
  platform::KeyDecoder decoder;
  platform::KeyQueue keys;
  platform::GraphicsQueryResult result = platform::query_terminal_graphics(
      terminal_in.ends[0], terminal_out.ends[1], "", 300, decoder, keys);
  EXPECT_EQ(result.graphics, TerminalGraphics::kitty);
  EXPECT_FALSE(result.unanswered);
  EXPECT_EQ(drain(keys), "kj");
  char query[128];
  ssize_t length = read(terminal_out.ends[0], query, sizeof query);
  EXPECT_EQ(std::string(query, size_t(std::max<ssize_t>(length, 0))),
            platform::terminal_graphics_query());
  EXPECT_EQ(
      platform::terminal_graphics_query().substr(platform::terminal_graphics_query().size() - 3),
      "\x1b[c");  // DA1 last
}

TEST(QueryTerminalGraphics, ATerminalThatAnswersNothingGetsHalfBlocks) {
  Pipe terminal_in, terminal_out;
  ASSERT_EQ(write(terminal_in.ends[1], "z", 1), 1);
  platform::KeyDecoder decoder;
  platform::KeyQueue keys;
  platform::GraphicsQueryResult result = platform::query_terminal_graphics(
      terminal_in.ends[0], terminal_out.ends[1], "", 50, decoder, keys);
  EXPECT_EQ(result.graphics, TerminalGraphics::half_blocks);
  EXPECT_TRUE(result.unanswered);
  EXPECT_EQ(drain(keys), "z");
}

}  // namespace
}  // namespace terminal_graphics_test

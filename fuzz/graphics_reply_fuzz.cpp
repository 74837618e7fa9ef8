// Any bytes from the terminal while it is asked about graphics: the reply
// parser gives the same answer and the same typed bytes however the bytes
// are split into reads; typed bytes are the input less what it took for
// replies, all of them when nothing looked like one; and once the time is
// up, a DA1 reply is recognised again whatever came before it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "pictures/terminal_graphics_query.h"

namespace {

constexpr std::string_view kKittyOk = "\x1b_Gi=31;OK\x1b\\";
constexpr std::string_view kSixelDa1 = "\x1b[?62;4;22c";

struct Outcome {
  bool answered;
  platform::TerminalGraphics choice;
  std::string typed;
  bool operator==(const Outcome&) const = default;
};

void feed(platform::GraphicsReplyParser& parser, std::string_view bytes) {
  parser.feed(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// Reads of 0 to 8 bytes, their sizes drawn from the seed.
void feed_in_reads(platform::GraphicsReplyParser& parser, std::string_view bytes, unsigned seed) {
  for (size_t start = 0; start < bytes.size();) {
    seed = seed * 1103515245u + 12345u;
    const size_t length = std::min<size_t>((seed >> 16) % 9, bytes.size() - start);
    feed(parser, bytes.substr(start, length));
    start += length;
  }
}

Outcome ended(platform::GraphicsReplyParser& parser) {
  const bool answered = parser.answered();
  if (!answered) parser.give_up();
  return {answered, parser.choice(), parser.take_typed()};
}

bool is_subsequence(std::string_view part, std::string_view whole) {
  size_t at = 0;
  for (char byte : whole) {
    if (at < part.size() && part[at] == byte) ++at;
  }
  return at == part.size();
}

}  // namespace

// The first byte seeds the sizes of the reads; the rest is what the
// terminal sends.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const unsigned seed = data[0];
  const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);

  platform::GraphicsReplyParser in_reads;
  feed_in_reads(in_reads, input, seed);
  const Outcome outcome = ended(in_reads);
  platform::GraphicsReplyParser at_once;
  feed(at_once, input);
  if (ended(at_once) != outcome) std::abort();

  if (!is_subsequence(outcome.typed, input)) std::abort();
  if (input.find('\x1b') == std::string_view::npos &&
      !(outcome == Outcome{false, platform::TerminalGraphics::half_blocks, std::string(input)})) {
    std::abort();
  }

  // The replies came first: everything after them was typed.
  platform::GraphicsReplyParser answered_first;
  feed_in_reads(answered_first, std::string(kKittyOk).append(kSixelDa1).append(input), seed);
  if (!(ended(answered_first) ==
        Outcome{true, platform::TerminalGraphics::kitty, std::string(input)})) {
    std::abort();
  }

  // A late DA1 reply after the time was up.
  if (!outcome.answered) {
    feed_in_reads(in_reads, kSixelDa1, seed);
    if (!in_reads.answered() || in_reads.choice() == platform::TerminalGraphics::half_blocks) {
      std::abort();
    }
    if (!in_reads.take_typed().empty()) std::abort();
  }
  return 0;
}

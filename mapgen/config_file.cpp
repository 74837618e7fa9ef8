#include "mapgen/config_file.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "dos/dos_files.h"
#include "mapgen/globals.h"
#include "mapgen/status_screen.h"

namespace mapgen {

namespace {

constexpr int kLinesRead = 5;
constexpr int kLongestLine = 79;  // characters before the line feed that inbuf holds
constexpr int kEndOfText = 255;   // a byte of 255 ends the file, as EOF did in DOS

// Water, mountain, swamp and forest, in the order of the file's lines 2-5.
constexpr int32_t kDefaultPercentages[4] = {50, 10, 5, 15};

// clang-format off
constexpr const char* kCountMessages[kLinesRead + 1] = {
  "No percentages read from QZMAPGEN.CFG.",
  "No percentages read from QZMAPGEN.CFG.",
  "Only Water percentage read from QZMAPGEN.CFG",
  "Swamp and Forest not read from QZMAPGEN.CFG",
  "Forest not read from QZMAPGEN.CFG",
  "All percentages successfully read from QZMAPGEN.CFG",
};
// clang-format on

constexpr const char* kTotalsMessage = "QZMAPGEN.CFG totals over 100.  Using defaults.";

// The run of digits at the start of a line; a run too large for 32 bits
// gives the largest 32-bit value, which no total of percentages accepts.
int32_t leading_number(const char* line, int length) {
  constexpr int64_t kLargest = std::numeric_limits<int32_t>::max();
  int64_t value = 0;
  for (int i = 0; i < length && line[i] >= '0' && line[i] <= '9'; ++i) {
    value = std::min(value * 10 + (line[i] - '0'), kLargest);
  }
  return static_cast<int32_t>(value);
}

}  // namespace

int32_t read_cfg() {
  qz.in_cfg = {};
  int32_t count = 0;
  platform::DosTextReader file;
  if (!file.open("qzmapgen.cfg")) return count;
  char inbuf[kLongestLine + 1];
  int position = 0;
  while (count < kLinesRead) {
    int ch = file.get();
    if (ch < 0 || ch == kEndOfText) break;
    // A longer line still counts as one line: its tail is skipped, holes
    // of a sparse file without being read.
    if (ch != '\n' && position == kLongestLine) {
      constexpr char kLineEnds[] = {'\n', static_cast<char>(kEndOfText), '\0'};
      ch = file.skip_until(kLineEnds);
      if (ch < 0 || ch == kEndOfText) break;
    }
    inbuf[position++] = static_cast<char>(ch);
    if (ch == '\n') {
      qz.in_cfg[count++] = leading_number(inbuf, position);
      position = 0;
    }
  }
  return count;
}

void settle_percentages(int32_t count) {
  // In 64 bits: four saturated numbers would overflow a 32-bit total.
  int64_t total = 0;
  for (int line = 1; line < kLinesRead; ++line) total += qz.in_cfg[line];

  int32_t lines_used = 0;
  const char* message = kTotalsMessage;
  if (total <= 100) {
    lines_used = count > 1 ? count - 1 : 0;
    message = kCountMessages[count];
  }
  int32_t effective[4];
  for (int i = 0; i < 4; ++i)
    effective[i] = i < lines_used ? qz.in_cfg[i + 1] : kDefaultPercentages[i];
  qz.pct_water = effective[0];
  qz.pct_mount = effective[1];
  qz.pct_swamp = effective[2];
  qz.pct_forest = effective[3];
  show_config_message(message);
}

}  // namespace mapgen

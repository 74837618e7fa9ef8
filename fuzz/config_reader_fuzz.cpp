// Any QZMAPGEN.CFG: reading it and settling the percentages must end with at
// most five lines read, one of the known messages, and percentages from 0
// to 100.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/scratch_directory.h"
#include "mapgen/config_file.h"
#include "mapgen/globals.h"
#include "pc/text_screen.h"
#include "session/headless_presenter.h"

namespace {

const char* const kMessages[] = {
    "No percentages read from QZMAPGEN.CFG.",
    "Only Water percentage read from QZMAPGEN.CFG",
    "Swamp and Forest not read from QZMAPGEN.CFG",
    "Forest not read from QZMAPGEN.CFG",
    "All percentages successfully read from QZMAPGEN.CFG",
    "QZMAPGEN.CFG totals over 100.  Using defaults.",
};

bool shows_a_known_message() {
  std::string shown;
  for (int column = 24; column <= platform::kScreenColumns; ++column) {
    shown += static_cast<char>(platform::text_screen().at(column, 9).ch);
  }
  shown.erase(shown.find_last_not_of(' ') + 1);
  for (const char* message : kMessages) {
    if (shown == message) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_support::enter_empty_scratch_directory("qzmapgen-fuzz");
  fuzz_support::write_file("QZMAPGEN.CFG",
                           std::string_view(reinterpret_cast<const char*>(data), size));

  platform::use_headless_display();
  mapgen::qz = {};
  int32_t count = mapgen::read_cfg();
  mapgen::settle_percentages(count);

  const auto& qz = mapgen::qz;
  if (count < 0 || count > 5) std::abort();
  for (int32_t number : qz.in_cfg) {
    if (number < 0) std::abort();
  }
  // Each percentage is a default or a number of a file whose numbers add up
  // to 100 at most (a lone water line of 100 and the other defaults may
  // exceed 100 together; the generator fits its quotas into the land).
  for (int32_t percentage : {qz.pct_water, qz.pct_mount, qz.pct_swamp, qz.pct_forest}) {
    if (percentage < 0 || percentage > 100) std::abort();
  }
  if (!shows_a_known_message()) std::abort();
  return 0;
}

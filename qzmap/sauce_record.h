// The SAUCE record that ends an ANSI screen for the BBS: 128 bytes telling
// viewers the screen's title, author, group, size and date.
#pragma once

#include <cstddef>
#include <string>

namespace qzmap {

constexpr size_t kSauceTitleBytes = 35;
constexpr size_t kSauceAuthorBytes = 20;
constexpr size_t kSauceGroupBytes = 20;

struct SauceFields {
  // Shown as given, cut to fit; all but printable ASCII as '?'.
  std::string title;
  std::string author;
  std::string group;
  std::string date;      // CCYYMMDD
  size_t file_size = 0;  // of the screen before the record
  int columns = 0;
  int lines = 0;
};

// The end-of-file byte that stops DOS viewers, then the record.
std::string sauce_record(const SauceFields& fields);

}  // namespace qzmap

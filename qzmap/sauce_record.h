// The SAUCE record that ends an ANSI screen for the BBS: 128 bytes telling
// viewers the screen's title, author, size and date.
#pragma once

#include <cstddef>
#include <string>

namespace qzmap {

struct SauceFields {
  std::string title;     // shown as given, cut to fit; all but printable ASCII as '?'
  std::string date;      // CCYYMMDD
  size_t file_size = 0;  // of the screen before the record
  int columns = 0;
  int lines = 0;
};

// The end-of-file byte that stops DOS viewers, then the record.
std::string sauce_record(const SauceFields& fields);

}  // namespace qzmap

// Files in the current directory under their DOS names. DOS did not care
// about the case of a name; Linux does, so an existing file is found
// whatever the case of its name, and a new one gets the upper-case name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The path for a DOS file name: an existing entry whose name matches exactly,
// else one that matches ignoring case (the first in sorted order), else the
// name in upper case.
std::string dos_path(std::string_view dos_name);

// The first max_bytes bytes of a regular, readable file; nothing when the
// file is missing, a directory, or cannot be read.
std::optional<std::vector<uint8_t>> read_file_prefix(std::string_view dos_name, size_t max_bytes);

// Why a file of that name cannot be read, as the end of a sentence naming it
// ("it is a directory", "Permission denied"); empty when there is no such
// file at all. A link that points nowhere is there, and says where it points.
std::string why_unreadable(std::string_view dos_name);

// Reads a file as DOS text mode did: carriage returns are dropped and a
// Ctrl-Z (byte 26) ends the file.
class DosTextReader {
 public:
  DosTextReader() = default;
  ~DosTextReader();
  DosTextReader(const DosTextReader&) = delete;
  DosTextReader& operator=(const DosTextReader&) = delete;

  // False when the file is missing, not a regular file, or unreadable.
  bool open(std::string_view dos_name);
  // The next character, or -1 at the end of the file.
  int get();
  // Reads on to the first of the stop characters (none of them 0) and
  // returns it, or -1 at the end of the file. The holes of a sparse file
  // (zero bytes only) are passed over without being read.
  int skip_until(std::string_view stops);

 private:
  void pass_hole();

  std::FILE* file_ = nullptr;
  bool ended_ = false;
};

}  // namespace platform

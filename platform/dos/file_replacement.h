// Saving a whole file, or the head of one, without ever leaving it half
// written or losing what it held.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace platform {

struct ReplaceResult {
  enum class Outcome { replaced, open_failed, write_failed };
  Outcome outcome = Outcome::replaced;
  // Why it failed; a failure of the file's folder names the folder.
  std::string reason;
  bool ok() const { return outcome == Outcome::replaced; }
  explicit operator bool() const { return ok(); }
};

// Told now and then while a long save copies the rest of a file.
using SaveProgress = std::function<void(uint64_t done, uint64_t total)>;

// Replaces the whole content of a file. The bytes go to an unnamed file in
// the same folder (a hidden named one where the file system has none),
// which is flushed to disk and put in the old one's place, so a save cut
// short by a crash, a full disk or a signal leaves the old file as it was
// and nothing beside it. A symbolic link keeps pointing at the replaced
// file. An existing file that cannot be opened for writing is left alone
// (open_failed). Where the folder cannot take a new file, or the file has
// other hard links that a replacement would split from it, the file is
// written in place and flushed.
ReplaceResult replace_file(std::string_view dos_name, std::span<const uint8_t> head);

// The same, for the first bytes of the file only: what lies beyond them
// stays as it was, holes stay holes, and memory stays small whatever the
// size of the file.
ReplaceResult replace_file_head(std::string_view dos_name, std::span<const uint8_t> head,
                                const SaveProgress& progress = {});

}  // namespace platform

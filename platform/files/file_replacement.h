// Saving a whole file, or the head of one, without ever leaving it half
// written or losing what it held. Every program's file writes come here.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace platform::files {

struct ReplaceResult {
  // not_regular: the name is a FIFO, a device or a socket, left alone.
  enum class Outcome { replaced, open_failed, write_failed, not_regular };
  Outcome outcome = Outcome::replaced;
  // Why it failed; a failure of the file's folder names the folder.
  std::string reason;
  int error = 0;  // the errno of the failure, where there is one
  bool ok() const { return outcome == Outcome::replaced; }
  explicit operator bool() const { return ok(); }
};

// Told now and then while a long save copies the rest of a file.
using SaveProgress = std::function<void(uint64_t done, uint64_t total)>;

// Replaces the whole content of the file at the path. The bytes go to an
// unnamed file in the same folder (a hidden named one where the file system
// has none), which is flushed to disk and put in the old one's place, so a
// save cut short by a crash, a full disk, a size limit or a signal leaves
// the old file as it was and nothing beside it. A symbolic link keeps
// pointing at the replaced file; a dangling one gets its target created.
// An existing file that cannot be opened for writing is left alone
// (open_failed). Where the folder cannot take a new file, or the file has
// other hard links that a replacement would split from it, the file is
// written in place (see in_place_write.h): still either old or new.
// Every catchable signal waits until the save is done.
ReplaceResult replace_file(const std::string& path, std::span<const uint8_t> bytes);

// The same, for the first bytes of the file only: what lies beyond them
// stays as it was, holes stay holes, and memory stays small whatever the
// size of the file.
ReplaceResult replace_file_head(const std::string& path, std::span<const uint8_t> head,
                                const SaveProgress& progress = {});

// Creates the file under a name that no file has, whole or not at all:
// written unnamed and linked under the name once complete, never over a
// file that took the name meanwhile (open_failed, EEXIST). The mode is
// cut by the umask.
ReplaceResult create_file(const std::string& path, std::span<const uint8_t> bytes, mode_t mode);

// The prefix of the hidden names of saves in progress; a save removes the
// ones a process that is gone left behind.
inline constexpr char kTemporaryPrefix[] = ".qz-save-";

}  // namespace platform::files

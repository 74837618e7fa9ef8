#include "files/recovery_copy.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/file_replacement.h"
#include "files/held_signals.h"

namespace platform::files {

namespace {

UnsavedWork kept;

// Whether the file starts with the bytes; read a piece at a time.
bool file_holds(const char* path, std::span<const uint8_t> bytes) {
  const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  uint8_t piece[4096];
  size_t done = 0;
  bool same = true;
  while (same && done < bytes.size()) {
    const size_t wanted = std::min(sizeof piece, bytes.size() - done);
    const ssize_t got = read(fd, piece, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      same = false;
      break;
    }
    for (ssize_t at = 0; at < got && same; ++at) same = piece[at] == bytes[done + size_t(at)];
    done += size_t(got);
  }
  close(fd);
  return same;
}

bool unsaved(const UnsavedWork& work) {
  if (work.copy_name == nullptr) return false;
  if (work.saved != nullptr && *work.saved != 0) return false;
  return work.saved_file == nullptr || !file_holds(work.saved_file, work.bytes);
}

// Writes the number's digits at `at`; returns the end.
char* put_number(char* at, unsigned long number) {
  char digits[24];
  int count = 0;
  do {
    digits[count++] = char('0' + number % 10);
    number /= 10;
  } while (number != 0);
  while (count > 0) *at++ = digits[--count];
  return at;
}

char* put_text(char* at, const char* text) {
  while (*text != '\0') *at++ = *text++;
  return at;
}

bool write_all(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += size_t(written);
  }
  return true;
}

// Names the complete unnamed file, for the rename into place.
bool link_unnamed(int fd, const char* name) {
  if (linkat(fd, "", AT_FDCWD, name, AT_EMPTY_PATH) == 0) return true;
  char descriptor[48] = {};
  *put_number(put_text(descriptor, "/proc/self/fd/"), unsigned(fd)) = '\0';
  return linkat(AT_FDCWD, descriptor, AT_FDCWD, name, AT_SYMLINK_FOLLOW) == 0;
}

}  // namespace

void keep_unsaved_work(const UnsavedWork& work) {
  SignalsHeld held;
  kept = work;
}

void forget_unsaved_work() { keep_unsaved_work({}); }

bool write_recovery_copy() {
  SignalsHeld held;
  if (!unsaved(kept)) return false;
  // The hidden name of a save in progress, so a leftover of a copy cut
  // short is removed by the next save.
  char temporary[64] = {};
  *put_text(put_number(put_text(temporary, kTemporaryPrefix), unsigned(getpid())), "-recovery") =
      '\0';
  unlink(temporary);
  bool named = false;
  int fd = open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd < 0) {
    fd = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    named = fd >= 0;
  }
  if (fd < 0) return false;
  bool written =
      write_all(fd, kept.bytes) && fsync(fd) == 0 && (named || link_unnamed(fd, temporary));
  close(fd);
  written = written && rename(temporary, kept.copy_name) == 0;
  if (!written) {
    unlink(temporary);
    return false;
  }
  int folder = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    fsync(folder);
    close(folder);
  }
  return true;
}

}  // namespace platform::files

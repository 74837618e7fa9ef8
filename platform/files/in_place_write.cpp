#include "files/in_place_write.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "files/held_signals.h"

namespace platform::files {

namespace {

// The old bytes kept to put back after a failed write; a longer file whose
// write fails past its reserved room is left as the write left it.
constexpr size_t kMostKeptBytes = size_t{16} << 20;

// Only system calls from here to the helper's end: the helper runs in the
// program's memory, on its stack, while the program waits.
bool write_all_at(int fd, const uint8_t* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t written = pwrite(fd, bytes + done, size - done, off_t(done));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (written == 0) {
      errno = ENOSPC;
      return false;
    }
    done += size_t(written);
  }
  return true;
}

// The bytes to put at the start of the file, and the size it then has (or
// -1 to keep its size).
struct Content {
  std::span<const uint8_t> bytes;
  off_t size;
};

bool put(int fd, const Content& content) {
  return write_all_at(fd, content.bytes.data(), content.bytes.size()) &&
         (content.size < 0 || ftruncate(fd, content.size) == 0);
}

// 0 when the new content is in the file; else the errno, with the old
// content (when it is known) put back.
int put_or_put_back(int fd, const Content& now, const Content* old) {
  if (put(fd, now)) return 0;
  const int error = errno != 0 ? errno : EIO;
  if (old != nullptr) put(fd, *old);
  return error;
}

// The write in a process of its own, which a signal to the program or to
// its terminal's processes does not reach: killed in the middle, the
// program dies and the write still ends whole. The helper shares the
// program's memory and runs at once, while the program waits, so it is
// done within microseconds; it only writes, the program then flushes.
int put_in_helper(int fd, const Content& now, const Content* old) {
  // vfork, not posix_spawn: the helper runs our own code on the program's
  // memory, and the program is meant to wait for it.
  const pid_t helper = vfork();  // NOLINT(bugprone-unsafe-functions)
  if (helper < 0) return put_or_put_back(fd, now, old);
  if (helper == 0) {
    setsid();
    _exit(put_or_put_back(fd, now, old) & 0xff);
  }
  int status = 0;
  while (waitpid(helper, &status, 0) < 0) {
    if (errno != EINTR) return errno;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return EINTR;  // the helper itself was killed
}

// Room for the head, taken before any byte changes, so a full disk fails
// the save with the old content whole. A file system that cannot reserve
// room leaves it to the write, whose failure puts the old bytes back.
int reserve(int fd, size_t size) {
  if (size == 0 || fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, off_t(size)) == 0) return 0;
  return errno == ENOSPC || errno == EDQUOT ? errno : 0;
}

// A head longer than the file-size limit would be cut at the limit.
int within_size_limit(off_t new_size, off_t old_size) {
  rlimit limit{};
  if (new_size <= old_size || getrlimit(RLIMIT_FSIZE, &limit) != 0) return 0;
  if (limit.rlim_cur == RLIM_INFINITY || rlim_t(new_size) <= limit.rlim_cur) return 0;
  return EFBIG;
}

}  // namespace

int write_in_place(const std::string& path, std::span<const uint8_t> head, bool keep_tail) {
  SignalsHeld held;
  bool readable = true;
  int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0 && errno == EACCES) {
    readable = false;
    fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  }
  if (fd < 0) return errno;
  struct stat info {};
  int error = fstat(fd, &info) == 0 ? 0 : errno;
  const off_t new_size =
      keep_tail ? std::max(info.st_size, off_t(head.size())) : off_t(head.size());
  if (error == 0) error = within_size_limit(new_size, info.st_size);
  if (error == 0) error = reserve(fd, head.size());

  // What the write changes: the head's length of the old bytes, or with
  // the truncation all of them (up to a size kept in memory).
  const size_t changed =
      keep_tail ? std::min(size_t(info.st_size), head.size()) : size_t(info.st_size);
  bool old_known = readable && changed <= kMostKeptBytes;
  std::vector<uint8_t> old_head(old_known ? changed : 0);
  for (size_t done = 0; error == 0 && old_known && done < old_head.size();) {
    ssize_t got = pread(fd, old_head.data() + done, old_head.size() - done, off_t(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) old_known = false;
    done += got > 0 ? size_t(got) : 0;
  }
  const Content now{head, keep_tail ? -1 : off_t(head.size())};
  const Content old{old_head, info.st_size};
  if (error == 0) error = put_in_helper(fd, now, old_known ? &old : nullptr);
  if (error == 0 && fsync(fd) != 0) {
    // Not on the disk: the old content goes back, as after any failure.
    error = errno;
    if (old_known && put_in_helper(fd, old, nullptr) == 0) fsync(fd);
  }
  close(fd);
  return error;
}

}  // namespace platform::files

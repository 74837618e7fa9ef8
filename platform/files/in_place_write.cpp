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

// Only async-signal-safe calls from here to the helper's end: the helper is
// a fork of a program that may run threads.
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

struct Write {
  int fd;
  std::span<const uint8_t> head;
  bool keep_tail;
  // What the head overwrites, to put back when the write fails.
  std::span<const uint8_t> old_head;
  off_t old_size;
  bool old_known;
};

int perform(const Write& write) {
  bool written = write_all_at(write.fd, write.head.data(), write.head.size()) &&
                 (write.keep_tail || ftruncate(write.fd, off_t(write.head.size())) == 0) &&
                 fsync(write.fd) == 0;
  if (written) return 0;
  int error = errno != 0 ? errno : EIO;
  if (write.old_known) {
    // The old bytes fit where they were: they need no new room.
    bool put_back = write_all_at(write.fd, write.old_head.data(), write.old_head.size()) &&
                    ftruncate(write.fd, write.old_size) == 0;
    if (put_back) fsync(write.fd);
  }
  return error;
}

// The write in a process of its own, which a signal to the program or to
// its terminal's processes does not reach.
int perform_in_helper(const Write& write) {
  pid_t helper = fork();
  if (helper < 0) return perform(write);
  if (helper == 0) {
    setsid();
    const sigset_t all = held_signal_set();
    sigprocmask(SIG_SETMASK, &all, nullptr);
    _exit(perform(write) & 0xff);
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
  const off_t new_size = keep_tail ? std::max(info.st_size, off_t(head.size())) : off_t(head.size());
  if (error == 0) error = within_size_limit(new_size, info.st_size);
  if (error == 0) error = reserve(fd, head.size());

  std::vector<uint8_t> old_head(std::min(size_t(info.st_size), head.size()));
  bool old_known = readable;
  for (size_t done = 0; error == 0 && old_known && done < old_head.size();) {
    ssize_t got = pread(fd, old_head.data() + done, old_head.size() - done, off_t(done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) old_known = false;
    done += got > 0 ? size_t(got) : 0;
  }
  if (error == 0) {
    error = perform_in_helper({fd, head, keep_tail, old_head, info.st_size, old_known});
  }
  if (close(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace platform::files

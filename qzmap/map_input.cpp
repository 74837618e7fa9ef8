#include "qzmap/map_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "qzmap/failures.h"
#include "qzmap/output_file.h"
#include "qzmap/printable.h"

namespace qzmap {

namespace {

[[noreturn]] void cannot_read(const std::string& path, const std::string& reason) {
  throw Failure("cannot read " + printable(path) + ": " + reason);
}

// Closes the file on every way out, a failure thrown included.
class ClosedAtEnd {
 public:
  explicit ClosedAtEnd(int fd) : fd_(fd) {}
  ~ClosedAtEnd() { close(fd_); }
  ClosedAtEnd(const ClosedAtEnd&) = delete;
  ClosedAtEnd& operator=(const ClosedAtEnd&) = delete;

 private:
  int fd_;
};

}  // namespace

LoadedMap read_map(const std::string& path) {
  // Non-blocking, so that a pipe under the name fails the check below
  // instead of waiting for a writer.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) cannot_read(path, std::strerror(errno));
  ClosedAtEnd closed_at_end(fd);
  struct stat status {};
  if (fstat(fd, &status) != 0) cannot_read(path, std::strerror(errno));
  if (S_ISDIR(status.st_mode)) cannot_read(path, std::strerror(EISDIR));
  if (!S_ISREG(status.st_mode)) cannot_read(path, "not a regular file");
  remember_input(fd, path);

  LoadedMap map;
  auto* cells = reinterpret_cast<char*>(map.grid.cells.data());
  while (map.bytes < map.grid.cells.size()) {
    const ssize_t got = read(fd, cells + map.bytes, map.grid.cells.size() - map.bytes);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) cannot_read(path, std::strerror(errno));
    if (got == 0) break;
    map.bytes += static_cast<size_t>(got);
  }
  return map;
}

}  // namespace qzmap

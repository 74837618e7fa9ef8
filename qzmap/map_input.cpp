#include "qzmap/map_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "names/any_case_name.h"
#include "qzmap/failures.h"
#include "qzmap/output_file.h"
#include "qzmap/printable.h"

namespace qzmap {

namespace {

[[noreturn]] void cannot_read(const std::string& name, const std::string& reason) {
  throw Failure("cannot read " + input_name(name) + ": " + reason);
}

// Closes a file it opened on every way out, a failure thrown included.
class Input {
 public:
  explicit Input(const std::string& name) : name_(name) {
    if (name == kStandardStream) {
      // The map would be typed in byte by byte.
      if (isatty(STDIN_FILENO))
        throw UsageError("will not read a map from a terminal: name a file or redirect the input");
      fd_ = STDIN_FILENO;
      remember_input(fd_, name);
      return;
    }
    // Non-blocking, so that a pipe under the name fails the check below
    // instead of waiting for a writer.
    fd_ = open(input_path(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) cannot_read(name, std::strerror(errno));
    owned_ = true;
    struct stat status {};
    if (fstat(fd_, &status) != 0) cannot_read(name, std::strerror(errno));
    if (S_ISDIR(status.st_mode)) cannot_read(name, std::strerror(EISDIR));
    if (!S_ISREG(status.st_mode)) cannot_read(name, "not a regular file");
    remember_input(fd_, name);
  }
  ~Input() {
    if (owned_) close(fd_);
  }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // Up to size bytes; fewer only at the end of the file.
  size_t read_into(char* bytes, size_t size) {
    size_t done = 0;
    while (done < size) {
      const ssize_t got = read(fd_, bytes + done, size - done);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) cannot_read(name_, std::strerror(errno));
      if (got == 0) break;
      done += static_cast<size_t>(got);
    }
    return done;
  }

  // The rest of a pipe is read and dropped, so that the program writing it
  // does not fail on a broken pipe.
  void drain() {
    if (owned_) return;
    char rest[4096];
    while (read_into(rest, sizeof rest) == sizeof rest) {
    }
  }

 private:
  const std::string name_;
  int fd_ = -1;
  bool owned_ = false;
};

}  // namespace

std::string input_path(const std::string& name) {
  return platform::existing_any_case(name).value_or(name);
}

std::string input_name(const std::string& name) {
  return name == kStandardStream ? "the standard input" : printable(name);
}

LoadedMap read_map(const std::string& name) {
  Input input(name);
  LoadedMap map;
  map.bytes =
      input.read_into(reinterpret_cast<char*>(map.grid.cells.data()), map.grid.cells.size());
  input.drain();
  return map;
}

std::string read_whole_input(const std::string& name, size_t most_bytes) {
  Input input(name);
  std::string bytes(most_bytes + 1, '\0');
  bytes.resize(input.read_into(bytes.data(), bytes.size()));
  if (bytes.size() > most_bytes)
    cannot_read(name, "larger than " + std::to_string(most_bytes / (1024 * 1024)) + " MB");
  return bytes;
}

}  // namespace qzmap

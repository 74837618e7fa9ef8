#include "qzmap/output_file.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "files/file_replacement.h"
#include "qzmap/failures.h"
#include "qzmap/printable.h"

namespace qzmap {

namespace {

constexpr char kStandardOutput[] = "-";
// As many links as the kernel follows in one path.
constexpr int kMostLinks = 40;

struct Input {
  dev_t device;
  ino_t inode;
  std::string name;
};

std::vector<Input>& inputs() {
  static std::vector<Input> read;
  return read;
}

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

[[noreturn]] void cannot_write(const std::string& path, const std::string& reason) {
  throw Failure("cannot write " + printable(path) + ": " + reason);
}

// The same file as an input, whatever name or link leads to it.
void refuse_if_input(const struct stat& output, const std::string& name) {
  for (const Input& input : inputs()) {
    if (input.device == output.st_dev && input.inode == output.st_ino) {
      if (name == input.name)
        throw UsageError("will not write over " + printable(name) + ", which this command reads");
      throw UsageError("will not write " + printable(name) + ": it is " + printable(input.name) +
                       ", which this command reads");
    }
  }
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Follows the links from the path to a descriptor link of /proc (as
// /dev/stdout and /dev/fd/N lead to): its name, or nothing when the path
// leads elsewhere.
std::optional<std::string> descriptor_link(const std::string& path) {
  std::string at = path;
  for (int hop = 0; hop < kMostLinks; ++hop) {
    struct stat link {};
    if (lstat(at.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return std::nullopt;
    struct statfs folder {};
    if (statfs(folder_of(at).c_str(), &folder) == 0 && folder.f_type == PROC_SUPER_MAGIC) return at;
    char target[PATH_MAX];
    const ssize_t length = readlink(at.c_str(), target, sizeof target - 1);
    if (length <= 0) return std::nullopt;
    target[length] = '\0';
    at = target[0] == '/' ? std::string(target) : folder_of(at) + "/" + target;
  }
  return std::nullopt;
}

// This process's descriptor that the /proc link names, if it is one.
std::optional<int> own_descriptor(const std::string& link) {
  char folder[PATH_MAX];
  if (realpath(folder_of(link).c_str(), folder) == nullptr) return std::nullopt;
  if (std::string(folder) != "/proc/" + std::to_string(getpid()) + "/fd") return std::nullopt;
  const std::string number = link.substr(link.rfind('/') + 1);
  char* end = nullptr;
  const long fd = std::strtol(number.c_str(), &end, 10);
  if (end == number.c_str() || *end != '\0' || fcntl(int(fd), F_GETFD) < 0) return std::nullopt;
  return int(fd);
}

void refuse_terminal(int fd, const char* what) {
  // Its bytes would be taken as characters and escape sequences.
  if (isatty(fd))
    throw UsageError(std::string("will not write ") + what +
                     " to a terminal: name an output file or redirect the output");
}

// A stream or a device: the bytes go into it as they are, from the start.
void write_into(const std::string& path, std::string_view bytes, const char* what) {
  const int fd = open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) cannot_write(path, std::strerror(errno));
  int error = 0;
  try {
    refuse_terminal(fd, what);
  } catch (...) {
    close(fd);
    throw;
  }
  if (!write_all(fd, bytes)) error = errno;
  if (close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) cannot_write(path, std::strerror(error));
}

void write_to_descriptor(int fd, const std::string& path, std::string_view bytes,
                         const char* what) {
  refuse_terminal(fd, what);
  if (!write_all(fd, bytes)) cannot_write(path, std::strerror(errno));
}

}  // namespace

void remember_input(int fd, const std::string& name) {
  struct stat status {};
  if (fstat(fd, &status) == 0) inputs().push_back({status.st_dev, status.st_ino, name});
}

void write_output_file(const std::string& path, std::string_view bytes, const char* what) {
  if (path == kStandardOutput) return write_output(std::nullopt, bytes, what);
  struct stat status {};
  const bool exists = stat(path.c_str(), &status) == 0;
  if (exists) refuse_if_input(status, path);
  if (const std::optional<std::string> link = descriptor_link(path)) {
    if (const std::optional<int> fd = own_descriptor(*link)) {
      return write_to_descriptor(*fd, path, bytes, what);
    }
    return write_into(*link, bytes, what);
  }
  if (exists && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) {
    return write_into(path, bytes, what);
  }
  const platform::files::ReplaceResult written = platform::files::replace_file(
      path, {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  if (written.outcome == platform::files::ReplaceResult::Outcome::not_regular) {
    return write_into(path, bytes, what);  // it became one meanwhile
  }
  // The path names the folder already.
  if (!written.ok())
    cannot_write(path, written.error != 0 ? std::strerror(written.error) : written.reason);
}

void write_standard_output(std::string_view bytes) {
  struct stat status {};
  if (fstat(STDOUT_FILENO, &status) == 0) refuse_if_input(status, "the standard output");
  if (!write_all(STDOUT_FILENO, bytes))
    throw Failure(std::string("cannot write to the standard output: ") + std::strerror(errno));
}

void write_output(const std::optional<std::string>& path, std::string_view bytes,
                  const char* what) {
  if (path && *path != kStandardOutput) return write_output_file(*path, bytes, what);
  refuse_terminal(STDOUT_FILENO, what);
  write_standard_output(bytes);
}

}  // namespace qzmap

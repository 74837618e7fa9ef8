#include "qzmap/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "qzmap/failures.h"
#include "qzmap/printable.h"

namespace qzmap {

namespace {

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// The file a symbolic link leads to, so that the link survives; the name
// itself for anything else.
std::string file_behind(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_symlink(path, error)) return path;
  std::filesystem::path target = std::filesystem::canonical(path, error);
  return error ? path : target.string();
}

// New files get what the user's umask allows of read and write for all.
mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The mode of the file being replaced, or that of a new file.
mode_t mode_for(const std::string& path) {
  struct stat status {};
  if (stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return status.st_mode & 07777;
  return new_file_mode();
}

}  // namespace

void write_output_file(const std::string& path, std::string_view bytes) {
  const std::string target = file_behind(path);
  std::string part = target + ".XXXXXX";
  const int fd = mkostemp(part.data(), O_CLOEXEC);
  int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    if (fchmod(fd, mode_for(target)) != 0 || !write_all(fd, bytes) || fsync(fd) != 0) error = errno;
    if (close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && rename(part.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) unlink(part.c_str());
  }
  if (error != 0) throw Failure("cannot write " + printable(path) + ": " + std::strerror(error));
}

void write_standard_output(std::string_view bytes) {
  if (!write_all(STDOUT_FILENO, bytes))
    throw Failure(std::string("cannot write to the standard output: ") + std::strerror(errno));
}

void write_output(const std::optional<std::string>& path, std::string_view bytes,
                  const char* what) {
  if (path) return write_output_file(*path, bytes);
  // Its bytes would be taken as characters and escape sequences.
  if (isatty(STDOUT_FILENO))
    throw UsageError(std::string("will not write ") + what +
                     " to a terminal: name an output file or redirect the output");
  write_standard_output(bytes);
}

}  // namespace qzmap

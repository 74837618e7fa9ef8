#include "dos/dos_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

bool entry_exists(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0;
}

std::string upper_case(std::string_view name) {
  std::string upper(name);
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return upper;
}

bool is_regular_file(int fd) {
  struct stat info;
  return fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

std::string directory_of(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

// Where the new content must go: the file itself, or what a link points to.
std::string replacement_target(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved)) return resolved;
    // A dangling link: write where it points.
    char target[PATH_MAX];
    ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (length > 0) {
      target[length] = '\0';
      if (target[0] == '/') return target;
      return directory_of(path) + target;
    }
  }
  return path;
}

bool write_all(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

ReplaceResult failure(ReplaceResult::Outcome outcome, int error) {
  return {outcome, std::strerror(error)};
}

}  // namespace

std::string dos_path(std::string_view dos_name) {
  std::string exact(dos_name);
  if (entry_exists(exact)) return exact;
  std::vector<std::string> matches;
  if (DIR* directory = opendir(".")) {
    while (dirent* entry = readdir(directory)) {
      if (strcasecmp(entry->d_name, exact.c_str()) == 0) matches.emplace_back(entry->d_name);
    }
    closedir(directory);
  }
  if (!matches.empty()) return *std::min_element(matches.begin(), matches.end());
  return upper_case(dos_name);
}

FileStatus file_status(std::string_view dos_name) {
  using Kind = FileStatus::Kind;
  struct stat info;
  if (stat(dos_path(dos_name).c_str(), &info) != 0) return {};
  if (S_ISREG(info.st_mode)) return {Kind::regular, static_cast<uint64_t>(info.st_size)};
  return {S_ISDIR(info.st_mode) ? Kind::directory : Kind::other, 0};
}

std::optional<std::vector<uint8_t>> read_file_prefix(std::string_view dos_name, size_t max_bytes) {
  int fd = ::open(dos_path(dos_name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  if (!is_regular_file(fd)) {
    close(fd);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(max_bytes);
  size_t done = 0;
  while (done < max_bytes) {
    ssize_t got = read(fd, bytes.data() + done, max_bytes - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      return std::nullopt;
    }
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  close(fd);
  bytes.resize(done);
  return bytes;
}

DosTextReader::~DosTextReader() {
  if (file_) std::fclose(file_);
}

bool DosTextReader::open(std::string_view dos_name) {
  // A reader opened again reads the new file from its start.
  if (file_) std::fclose(file_);
  file_ = nullptr;
  ended_ = false;
  int fd = ::open(dos_path(dos_name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  if (!is_regular_file(fd)) {
    close(fd);
    return false;
  }
  file_ = fdopen(fd, "rb");
  if (!file_) {
    close(fd);
    return false;
  }
  return true;
}

int DosTextReader::get() {
  if (!file_ || ended_) return -1;
  for (;;) {
    int ch = std::fgetc(file_);
    if (ch == '\r') continue;
    if (ch == EOF || ch == 26) {
      ended_ = true;
      return -1;
    }
    return ch;
  }
}

ReplaceResult replace_file(std::string_view dos_name, std::span<const uint8_t> bytes) {
  using Outcome = ReplaceResult::Outcome;
  const std::string target = replacement_target(dos_path(dos_name));

  mode_t mode = 0666;
  bool keep_owner = false;
  struct stat old_info;
  if (stat(target.c_str(), &old_info) == 0) {
    if (!S_ISREG(old_info.st_mode)) return failure(Outcome::open_failed, EISDIR);
    // DOS could not open a read-only file for writing: neither do we replace it.
    int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0) return failure(Outcome::open_failed, errno);
    close(probe);
    mode = old_info.st_mode & 07777;
    keep_owner = true;
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }

  std::string temporary = directory_of(target) + ".qz-save-XXXXXX";
  int fd = mkstemp(temporary.data());
  if (fd < 0) return failure(Outcome::open_failed, errno);

  auto abandon = [&](int error) {
    close(fd);
    unlink(temporary.c_str());
    return failure(Outcome::write_failed, error);
  };
  if (!write_all(fd, bytes)) return abandon(errno);
  if (fsync(fd) != 0) return abandon(errno);
  if (fchmod(fd, mode) != 0) return abandon(errno);
  if (keep_owner && (old_info.st_uid != geteuid() || old_info.st_gid != getegid())) {
    // Best effort: only a privileged user can hand a file to someone else.
    [[maybe_unused]] int ignored = fchown(fd, old_info.st_uid, old_info.st_gid);
  }
  if (close(fd) != 0) {
    int error = errno;
    unlink(temporary.c_str());
    return failure(Outcome::write_failed, error);
  }
  if (rename(temporary.c_str(), target.c_str()) != 0) {
    int error = errno;
    unlink(temporary.c_str());
    return failure(Outcome::write_failed, error);
  }
  int directory = ::open(directory_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    fsync(directory);
    close(directory);
  }
  return {};
}

}  // namespace platform

#include "dos/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "names/any_case_name.h"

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

}  // namespace

std::string dos_path(std::string_view dos_name) {
  return existing_any_case(std::string(dos_name)).value_or(upper_case(dos_name));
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

std::string why_unreadable(std::string_view dos_name) {
  const std::string path = dos_path(dos_name);
  if (!entry_exists(path)) return "";
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    const int error = errno;
    char target[PATH_MAX];
    const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
    if (error != ENOENT || length <= 0) return std::strerror(error);
    return "it links to " + std::string(target, size_t(length)) + ", which does not exist";
  }
  // Nothing but a regular file is opened: a pipe could wait for a writer
  // forever.
  if (S_ISDIR(info.st_mode)) return "it is a directory";
  if (S_ISFIFO(info.st_mode)) return "it is a named pipe";
  if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)) return "it is a device";
  if (!S_ISREG(info.st_mode)) return "it is not a regular file";
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  close(fd);
  return "reading it failed";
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

void DosTextReader::pass_hole() {
  const off_t at = ftello(file_);
  if (at < 0) return;
  const off_t data = lseek(fileno(file_), at, SEEK_DATA);
  if (data < 0 && errno == ENXIO) {
    ended_ = true;  // zeros to the end
    return;
  }
  // The look moved the descriptor under the stream: the stream goes on from
  // the data (or from where it was).
  fseeko(file_, data > at ? data : at, SEEK_SET);
}

int DosTextReader::skip_until(std::string_view stops) {
  // How many characters are read between two looks for a hole.
  constexpr int kReadBetweenHoles = 1 << 16;
  for (;;) {
    if (!file_ || ended_) return -1;
    pass_hole();
    for (int count = 0; count < kReadBetweenHoles; ++count) {
      const int ch = get();
      if (ch < 0 || stops.find(static_cast<char>(ch)) != std::string_view::npos) return ch;
    }
  }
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

}  // namespace platform

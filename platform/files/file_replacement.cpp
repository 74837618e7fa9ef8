#include "files/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/held_signals.h"
#include "files/in_place_write.h"

namespace platform::files {

namespace {

using Outcome = ReplaceResult::Outcome;

// Named temporary files carry the saving process's number (kTemporaryPrefix,
// the number, a count), so a later save can tell its own leftovers (from a
// process that is gone) from the file of a save that is still running.
constexpr size_t kCopyChunk = size_t{1} << 20;

// The caller names the file; a failure of its folder says so.
ReplaceResult failure(Outcome outcome, int error) { return {outcome, std::strerror(error), error}; }

ReplaceResult folder_failure(const std::string& directory, int error) {
  std::string folder = directory == "./" ? std::string(".") : directory;
  if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return {Outcome::open_failed, "its folder " + folder + ": " + std::strerror(error), error};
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

bool write_all_at(int fd, std::span<const uint8_t> bytes, off_t offset) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written =
        pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(written);
  }
  return true;
}

// A leftover is a regular file of ours under the temporary prefix whose
// process is gone (or is this one, which saves one file at a time).
bool is_leftover(const std::string& directory, const char* name) {
  if (std::strncmp(name, kTemporaryPrefix, sizeof kTemporaryPrefix - 1) != 0) return false;
  struct stat info;
  const std::string path = directory + name;
  if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
    return false;
  }
  char* end = nullptr;
  long pid = std::strtol(name + sizeof kTemporaryPrefix - 1, &end, 10);
  // Earlier versions named their files without a process number.
  if (end == name + sizeof kTemporaryPrefix - 1 || *end != '-') return true;
  return pid == getpid() || (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH);
}

void remove_leftovers(const std::string& directory) {
  DIR* folder = opendir(directory.c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = readdir(folder)) {
    if (is_leftover(directory, entry->d_name)) unlink((directory + entry->d_name).c_str());
  }
  closedir(folder);
}

// The process number keeps other processes' names apart; a count keeps this
// process's own tries apart, and a name taken meanwhile is simply skipped.
std::string next_temporary_name(const std::string& directory) {
  static unsigned count = 0;
  return directory + kTemporaryPrefix + std::to_string(getpid()) + "-" + std::to_string(++count);
}

// The file the new content is written to: unnamed until it is complete
// where the file system allows, else hidden under the temporary prefix.
struct NewFile {
  int fd = -1;
  std::string name;  // empty while unnamed
  int error = 0;
};

NewFile open_unnamed(const std::string& directory, mode_t mode) {
  NewFile file;
  file.fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
  if (file.fd < 0) file.error = errno;
  return file;
}

NewFile open_named(const std::string& directory) {
  NewFile file;
  for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
    file.name = next_temporary_name(directory);
    file.fd = ::open(file.name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (file.fd < 0 && errno != EEXIST) break;
  }
  if (file.fd < 0) {
    file.error = errno;
    file.name.clear();
  }
  return file;
}

bool no_unnamed_files_here(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOENT;
}

// Copies the bytes of the old file from `from` on, extent by extent: the
// holes between its data stay holes, and only one chunk is ever in memory.
bool copy_data_extents(int source, int target, off_t from, off_t size,
                       const SaveProgress& progress) {
  std::vector<uint8_t> buffer;
  off_t data = from;
  while (data < size) {
    data = lseek(source, data, SEEK_DATA);
    if (data < 0) return errno == ENXIO;  // no data beyond: the rest is a hole
    off_t hole = lseek(source, data, SEEK_HOLE);
    if (hole < 0) return false;
    for (off_t at = data; at < hole;) {
      off_t in = at, out = at;
      size_t wanted = static_cast<size_t>(std::min<off_t>(hole - at, off_t(kCopyChunk)));
      ssize_t copied = copy_file_range(source, &in, target, &out, wanted, 0);
      if (copied < 0 && errno == EINTR) continue;
      if (copied <= 0) {
        // The kernel cannot copy between these files: through memory, a
        // chunk at a time.
        if (buffer.empty()) buffer.resize(kCopyChunk);
        copied = pread(source, buffer.data(), wanted, at);
        if (copied <= 0 || !write_all_at(target, {buffer.data(), size_t(copied)}, at)) return false;
      }
      at += copied;
      if (progress) progress(static_cast<uint64_t>(at), static_cast<uint64_t>(size));
    }
    data = hole;
  }
  return true;
}

// Everything of the old file beyond the head, into the new file.
bool copy_tail(const std::string& old_path, int target, size_t head_size,
               const SaveProgress& progress) {
  int source = ::open(old_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return false;
  struct stat info;
  bool copied = fstat(source, &info) == 0;
  if (copied && info.st_size > off_t(head_size)) {
    // A file system that shares blocks between files copies it at once.
    if (ioctl(target, FICLONE, source) == 0) {
      if (progress) progress(uint64_t(info.st_size), uint64_t(info.st_size));
    } else {
      copied = ftruncate(target, info.st_size) == 0 &&
               copy_data_extents(source, target, off_t(head_size), info.st_size, progress);
    }
  }
  int error = errno;
  close(source);
  errno = error;
  return copied;
}

// Links the unnamed file under the name; never over a file of that name.
bool link_unnamed(int fd, const std::string& name) {
  if (linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) return true;
  // Without the privilege AT_EMPTY_PATH asks for, through /proc.
  const std::string descriptor = "/proc/self/fd/" + std::to_string(fd);
  return linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// Gives the complete unnamed file a name beside the old one.
bool name_unnamed(NewFile& file, const std::string& directory) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = next_temporary_name(directory);
    if (link_unnamed(file.fd, name)) {
      file.name = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  return false;
}

void sync_directory(const std::string& directory) {
  int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

struct OldFile {
  bool exists = false;
  struct stat info {};
};

ReplaceResult in_place(const std::string& target, std::span<const uint8_t> head, bool keep_tail) {
  int error = write_in_place(target, head, keep_tail);
  return error == 0 ? ReplaceResult{} : failure(Outcome::write_failed, error);
}

ReplaceResult replace(const std::string& path, std::span<const uint8_t> head, bool keep_tail,
                      const SaveProgress& progress) {
  // From the first look at the file on: a signal between the choice of the
  // way and the write would otherwise tear the file.
  SignalsHeld held;
  const std::string target = replacement_target(path);
  const std::string directory = directory_of(target);

  OldFile old;
  old.exists = stat(target.c_str(), &old.info) == 0;
  mode_t mode = 0666;
  if (old.exists) {
    if (S_ISDIR(old.info.st_mode)) return failure(Outcome::open_failed, EISDIR);
    if (!S_ISREG(old.info.st_mode)) return {Outcome::not_regular, "it is not a regular file"};
    // DOS could not open a read-only file for writing: neither do we replace it.
    int probe = ::open(target.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (probe < 0) return failure(Outcome::open_failed, errno);
    close(probe);
    mode = old.info.st_mode & 07777;
    // A replacement would split the file from its other names.
    if (old.info.st_nlink > 1) return in_place(target, head, keep_tail);
  } else {
    mode_t mask = umask(0);
    umask(mask);
    mode &= ~mask;
  }

  remove_leftovers(directory);
  NewFile file = open_unnamed(directory, mode);
  if (file.fd < 0 && no_unnamed_files_here(file.error)) file = open_named(directory);
  if (file.fd < 0) {
    // A folder that takes no new file still lets its files be written.
    if (old.exists && (file.error == EACCES || file.error == EPERM)) {
      return in_place(target, head, keep_tail);
    }
    return folder_failure(directory, file.error);
  }

  auto abandon = [&](int error) {
    close(file.fd);
    if (!file.name.empty()) unlink(file.name.c_str());
    return failure(Outcome::write_failed, error);
  };
  if (keep_tail && old.exists && !copy_tail(target, file.fd, head.size(), progress)) {
    return abandon(errno);
  }
  if (!write_all_at(file.fd, head, 0)) return abandon(errno);
  if (fsync(file.fd) != 0) return abandon(errno);
  if (fchmod(file.fd, mode) != 0) return abandon(errno);
  if (old.exists && (old.info.st_uid != geteuid() || old.info.st_gid != getegid())) {
    // Best effort: only a privileged user can hand a file to someone else.
    [[maybe_unused]] int ignored = fchown(file.fd, old.info.st_uid, old.info.st_gid);
  }
  if (file.name.empty() && !name_unnamed(file, directory)) return abandon(errno);
  if (close(file.fd) != 0) {
    int error = errno;
    unlink(file.name.c_str());
    return failure(Outcome::write_failed, error);
  }
  if (rename(file.name.c_str(), target.c_str()) != 0) {
    int error = errno;
    unlink(file.name.c_str());
    return failure(Outcome::write_failed, error);
  }
  sync_directory(directory);
  return {};
}

ReplaceResult create(const std::string& path, std::span<const uint8_t> bytes, mode_t mode) {
  SignalsHeld held;
  const mode_t mask = umask(0);
  umask(mask);
  mode &= ~mask;
  const std::string directory = directory_of(path);
  remove_leftovers(directory);
  NewFile file = open_unnamed(directory, mode);
  if (file.fd < 0 && no_unnamed_files_here(file.error)) file = open_named(directory);
  if (file.fd < 0) return folder_failure(directory, file.error);
  bool written = write_all_at(file.fd, bytes, 0) && fsync(file.fd) == 0 &&
                 fchmod(file.fd, mode) == 0 &&
                 (file.name.empty() ? link_unnamed(file.fd, path)
                                    : link(file.name.c_str(), path.c_str()) == 0);
  const int error = errno;
  close(file.fd);
  if (!file.name.empty()) unlink(file.name.c_str());
  if (!written) return failure(error == EEXIST ? Outcome::open_failed : Outcome::write_failed, error);
  sync_directory(directory);
  return {};
}

}  // namespace

ReplaceResult create_file(const std::string& path, std::span<const uint8_t> bytes, mode_t mode) {
  return create(path, bytes, mode);
}

ReplaceResult replace_file(const std::string& path, std::span<const uint8_t> bytes) {
  return replace(path, bytes, false, {});
}

ReplaceResult replace_file_head(const std::string& path, std::span<const uint8_t> head,
                                const SaveProgress& progress) {
  return replace(path, head, true, progress);
}

}  // namespace platform::files

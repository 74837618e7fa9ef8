// Preloaded into a program under test: notes, in the file QZ_SYNC_LOG
// names, each file flushed to the disk ("synced DEVICE:INODE") and each
// file renamed ("renamed DEVICE:INODE NEW-NAME"), in the order they happen,
// so a test can tell whether a file was on the disk before it took a name.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void note(const char* what, const struct stat& info, const char* name) {
  const char* log = std::getenv("QZ_SYNC_LOG");
  if (log == nullptr) return;
  char line[4096];
  const int length = std::snprintf(line, sizeof line, "%s %lu:%lu%s%s\n", what,
                                   static_cast<unsigned long>(info.st_dev),
                                   static_cast<unsigned long>(info.st_ino),
                                   name != nullptr ? " " : "", name != nullptr ? name : "");
  const int fd = open(log, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  if (length > 0) {
    [[maybe_unused]] ssize_t written = write(fd, line, static_cast<size_t>(length));
  }
  close(fd);
}

void note_synced(int fd) {
  struct stat info;
  if (fstat(fd, &info) == 0) note("synced", info, nullptr);
}

void note_renamed(int directory, const char* from, const char* to) {
  struct stat info;
  if (fstatat(directory, from, &info, AT_SYMLINK_NOFOLLOW) == 0) note("renamed", info, to);
}

template <typename Function>
Function next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" {

int fsync(int fd) {
  static auto real = next<int (*)(int)>("fsync");
  const int result = real(fd);
  if (result == 0) note_synced(fd);
  return result;
}

int fdatasync(int fd) {
  static auto real = next<int (*)(int)>("fdatasync");
  const int result = real(fd);
  if (result == 0) note_synced(fd);
  return result;
}

int rename(const char* from, const char* to) {
  static auto real = next<int (*)(const char*, const char*)>("rename");
  note_renamed(AT_FDCWD, from, to);
  return real(from, to);
}

int renameat(int from_directory, const char* from, int to_directory, const char* to) {
  static auto real = next<int (*)(int, const char*, int, const char*)>("renameat");
  note_renamed(from_directory, from, to);
  return real(from_directory, from, to_directory, to);
}

int renameat2(int from_directory, const char* from, int to_directory, const char* to,
              unsigned int flags) {
  static auto real = next<int (*)(int, const char*, int, const char*, unsigned int)>("renameat2");
  note_renamed(from_directory, from, to);
  return real(from_directory, from, to_directory, to, flags);
}

}  // extern "C"

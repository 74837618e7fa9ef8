#include "dos/record_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "dos/dos_files.h"
#include "files/held_signals.h"

namespace platform {

namespace {

std::string system_failure(const std::string& what_failed, int error) {
  return what_failed + ": " + std::strerror(error);
}

off_t record_offset(uint64_t record_number, size_t record_length) {
  return static_cast<off_t>((record_number - 1) * record_length);
}

}  // namespace

RecordFile::~RecordFile() { close(); }

bool RecordFile::open(std::string_view dos_name, size_t record_length, std::string& reason) {
  // No lock and no truncation: other programs of the BBS may have the file
  // open, and every byte outside the records written stays as it is.
  return open_as(dos_name, record_length, O_RDWR | O_CREAT, "for reading and writing", reason);
}

bool RecordFile::open_for_reading(std::string_view dos_name, size_t record_length,
                                  std::string& reason) {
  // Never a wait for a pipe's writer.
  return open_as(dos_name, record_length, O_RDONLY | O_NONBLOCK, "for reading", reason);
}

bool RecordFile::open_as(std::string_view dos_name, size_t record_length, int flags,
                         const char* purpose, std::string& reason) {
  close();
  name_ = dos_path(dos_name);
  record_length_ = record_length;
  int fd = ::open(name_.c_str(), flags | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0 && errno == ENOENT && (flags & O_CREAT) == 0) return true;
  if (fd < 0) {
    reason = system_failure("cannot open " + name_ + " " + purpose, errno);
    return false;
  }
  struct stat status {};
  if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    reason = "cannot use " + name_ + ": it is not a regular file";
    return false;
  }
  fd_ = fd;
  return true;
}

uint64_t RecordFile::length() const {
  struct stat status {};
  if (fd_ < 0 || fstat(fd_, &status) != 0) return 0;
  return static_cast<uint64_t>(status.st_size);
}

bool RecordFile::read(uint64_t record_number, std::span<uint8_t> record, std::string& reason) {
  if (fd_ < 0) {
    std::fill(record.begin(), record.end(), uint8_t{0});
    return true;
  }
  size_t wanted = std::min(record.size(), record_length_);
  off_t offset = record_offset(record_number, record_length_);
  size_t done = 0;
  while (done < wanted) {
    ssize_t count = pread(fd_, record.data() + done, wanted - done, offset + off_t(done));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      reason = system_failure("cannot read " + name_, errno);
      return false;
    }
    if (count == 0) break;  // the end of the file
    done += static_cast<size_t>(count);
  }
  std::fill(record.begin() + long(done), record.end(), uint8_t{0});
  return true;
}

bool RecordFile::write(uint64_t record_number, std::span<const uint8_t> record,
                       std::string& reason) {
  size_t wanted = std::min(record.size(), record_length_);
  off_t offset = record_offset(record_number, record_length_);
  // As every save: no signal ends the program between the record's bytes,
  // and a file-size limit is a failure told.
  files::SignalsHeld held;
  size_t done = 0;
  while (done < wanted) {
    ssize_t count = pwrite(fd_, record.data() + done, wanted - done, offset + off_t(done));
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      reason = system_failure("cannot write " + name_, errno);
      return false;
    }
    done += static_cast<size_t>(count);
  }
  return true;
}

void RecordFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace platform

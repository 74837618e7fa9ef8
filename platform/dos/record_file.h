// DOS random-access files: fixed-length records numbered from 1, read and
// written in place. The file is opened shared, without a lock (other
// programs of the BBS may have it open), created empty when missing, and
// closed after each use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace platform {

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens (creating when missing) the file for reading and writing. On
  // failure the reason names the file and what the system said.
  bool open(std::string_view dos_name, size_t record_length, std::string& reason);
  // Opens the file for reading only, so a file in a folder or on a medium
  // that cannot be written is read all the same. A missing file is not
  // created: it reads as an empty one.
  bool open_for_reading(std::string_view dos_name, size_t record_length, std::string& reason);
  // The file's length in bytes.
  uint64_t length() const;
  // Reads record n into the buffer (record_length bytes); bytes past the end
  // of the file read as 0.
  bool read(uint64_t record_number, std::span<uint8_t> record, std::string& reason);
  // Writes record n in place; nothing else of the file changes.
  bool write(uint64_t record_number, std::span<const uint8_t> record, std::string& reason);
  void close();

 private:
  bool open_as(std::string_view dos_name, size_t record_length, int flags, const char* purpose,
               std::string& reason);

  int fd_ = -1;
  size_t record_length_ = 0;
  std::string name_;
};

}  // namespace platform

// Writing a file's head over the file itself, for the saves that cannot put
// a new file in its place, with the same promise as a replacement: the file
// holds its old content or the whole new one.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform::files {

// 0 when written, else the errno of the failure, the old content then put
// back. A full disk and a file-size limit are found before any byte
// changes. The bytes are written by a helper process in a session of its
// own, so a SIGKILL of the program (or a hang-up of its terminal) in the
// middle lets the write end whole; the program waits for it. Without
// keep_tail the file ends after the head.
int write_in_place(const std::string& path, std::span<const uint8_t> head, bool keep_tail);

}  // namespace platform::files

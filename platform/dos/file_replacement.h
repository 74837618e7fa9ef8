// Saving a whole file, or the head of one, under its DOS name, without ever
// leaving it half written or losing what it held (see files/).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "files/file_replacement.h"

namespace platform {

using files::ReplaceResult;
using files::SaveProgress;

// Replaces the whole content of the file found under the DOS name. A name
// that is no regular file (a FIFO, a device) is not written (open_failed).
ReplaceResult replace_file(std::string_view dos_name, std::span<const uint8_t> head);

// The same, for the first bytes of the file only: what lies beyond them
// stays as it was, holes stay holes, and memory stays small whatever the
// size of the file.
ReplaceResult replace_file_head(std::string_view dos_name, std::span<const uint8_t> head,
                                const SaveProgress& progress = {});

}  // namespace platform

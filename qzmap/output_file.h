// Where a picture or a screen goes: the file named on the command line, or
// the standard output when none is named or the name is `-`. Nothing is
// ever written over a map the command reads.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qzmap {

// Notes a file the command reads (by its open descriptor, under the name it
// was given), so that no output goes over it, through whatever name or link.
void remember_input(int fd, const std::string& name);

// Writes the bytes to the named file. A regular file (or a new one, or one
// behind a link) is replaced whole, as the other programs save their maps:
// old or new content, never a mix, no temporary file left. A FIFO, a device
// or a descriptor such as /dev/stdout is written straight into, never
// replaced. An output that is one of the inputs is refused (UsageError) with
// nothing written; any other failure throws Failure naming the file and the
// reason. `-` is the standard output (see write_output).
void write_output_file(const std::string& path, std::string_view bytes,
                       const char* what = "these bytes");

// Writes the bytes to the named file, or without a name (or with `-`) to
// the standard output. `what` names the kind of bytes for the refusal to
// send them to a terminal (a UsageError).
void write_output(const std::optional<std::string>& path, std::string_view bytes, const char* what);

// Writes the bytes to the standard output; throws Failure when it fails,
// UsageError when it is one of the inputs.
void write_standard_output(std::string_view bytes);

}  // namespace qzmap

// Where a picture or a screen goes: the file named on the command line,
// written whole, or the standard output when none is named.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qzmap {

// Replaces the file with the bytes: they are written to a new file beside it
// that is renamed over it once complete, so a failure leaves the old file as
// it was. A symbolic link keeps pointing at the replaced file. Throws Failure
// naming the file and the reason.
void write_output_file(const std::string& path, std::string_view bytes);

// Writes the bytes to the named file, or without a name to the standard
// output. `what` names the kind of bytes for the refusal to send them to a
// terminal (a UsageError).
void write_output(const std::optional<std::string>& path, std::string_view bytes, const char* what);

// Writes the bytes to the standard output; throws Failure when it fails.
void write_standard_output(std::string_view bytes);

}  // namespace qzmap
